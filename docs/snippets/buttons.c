/* The module's buttons are pressed by name, as a tap on the host's control for it. */
#include <orrin/orrin.h>
#include <string.h>

/* 1 when the button was pressed; 0 when it is not shown or not usable now (nothing happened). */
int press_module_button(orrin_module* module, const char* name) {
    return orrin_press(module, name) == ORRIN_OK;
}

/* Calls `shown` with the name of every control that orrin_press reaches now, from the "ui"
 * snapshot: entries {"name":...,"button":true}. The name is valid during the call only. */
void for_each_button(orrin_module* module, void (*shown)(const char* name, void* user),
                     void* user) {
    static const char kEntry[] = "{\"name\":\"";
    const char* json = NULL;
    if (orrin_inspect(module, "ui", &json) != ORRIN_OK) {
        return;
    }
    for (const char* at = strstr(json, kEntry); at != NULL; at = strstr(at, kEntry)) {
        at += sizeof kEntry - 1;
        const char* end = strchr(at, '"');
        const char* flag = end != NULL ? strstr(end, "\"button\":") : NULL;
        if (flag == NULL) {
            return;
        }
        char name[128];
        const size_t length = (size_t)(end - at) < sizeof name ? (size_t)(end - at) : 0;
        if (length > 0 && strncmp(flag, "\"button\":true", 13) == 0) {
            memcpy(name, at, length);
            name[length] = '\0';
            shown(name, user);
        }
        at = flag;
    }
}
