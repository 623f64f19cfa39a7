/* The help the module asks the host to show. The request reaches no host method: the host reads
 * it from the "capture" snapshot and says when the user has closed it. */
#include <orrin/orrin.h>
#include <string.h>

/* 1, with the help's type ("AIM_FEET", ...) in `type`, while a help is to be shown. */
int host_help_to_show(orrin_module* module, char* type, size_t size) {
    static const char kStart[] = "\"hostHelp\":{\"type\":\"";
    const char* json = NULL;
    if (size == 0 || orrin_inspect(module, "capture", &json) != ORRIN_OK) {
        return 0;
    }
    const char* at = strstr(json, kStart); /* null outside the AR capture or before any */
    if (at == NULL) {
        return 0;
    }
    at += sizeof kStart - 1;
    const char* end = strchr(at, '"');
    if (end == NULL || strncmp(end, "\",\"shown\":true", 14) != 0) {
        return 0;
    }
    const size_t length = (size_t)(end - at) < size - 1 ? (size_t)(end - at) : size - 1;
    memcpy(type, at, length);
    type[length] = '\0';
    return 1;
}

/* The user closed the help the host showed. Once per help shown: the snapshot keeps the last
 * request until the next one. */
int32_t report_help_closed(orrin_module* module) {
    return orrin_send_message(module, "ArNativeMessageReceiver", "OnNativeMessageReceived",
                              "{\"Type\":4}");
}
