/* The host app's callbacks. They only record what the module asks for; the app acts on it in
 * its own turn, after the module's call has returned (a callback must not call the module). */
#include <orrin/orrin.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef struct host_app {
    char* wanted_keys; /* the last "onOrrinLoaded" argument, a JSON array; NULL once answered */
    char* room;        /* the "closeRoom" argument: the room JSON, or "" for no room */
    int room_received;
} host_app;

static char* host_app_copy(const char* text) {
    const size_t size = strlen(text) + 1;
    char* copy = malloc(size);
    if (copy != NULL) {
        memcpy(copy, text, size);
    }
    return copy;
}

static void host_app_call(void* user, const char* method, const orrin_value* args, int32_t argc) {
    host_app* app = user;
    const char* text = argc > 0 && args[0].kind == ORRIN_VALUE_STRING ? args[0].string : NULL;
    if (strcmp(method, "onOrrinLoaded") == 0 && text != NULL) {
        free(app->wanted_keys); /* a later request replaces an unanswered one */
        app->wanted_keys = host_app_copy(text);
    } else if (strcmp(method, "closeRoom") == 0) {
        free(app->room);
        app->room = host_app_copy(text != NULL ? text : "");
        app->room_received = 1;
    }
    /* "sendAnalyticsEvent", "sendTexture", ...: see the message catalogue. */
}

static void host_app_log(void* user, int32_t level, const char* line) {
    (void)user;
    if (level != ORRIN_LOG_DEVELOPMENT) {
        fprintf(stderr, "orrin %s: %s\n", level == ORRIN_LOG_ERROR ? "error" : "warning", line);
    }
}

static void host_app_vibrate(void* user, int64_t milliseconds) {
    (void)user;
    (void)milliseconds; /* the platform's standard haptic feedback */
}

orrin_host host_app_callbacks(host_app* app) {
    orrin_host host = ORRIN_HOST_INIT;
    host.user = app;
    host.call = host_app_call;
    host.log = host_app_log;
    host.vibrate = host_app_vibrate;
    return host;
}
