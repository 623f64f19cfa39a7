/* A host written in plain C against the public header only: it creates the module with a
 * recording host, checks the first host call and the error path, runs frames and destroys it. */
#include <orrin/orrin.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Counters filled by the two callbacks and read by main. The module gets a pointer to it through
   host.user and hands that pointer back as the callbacks' first argument. */
typedef struct recording_host {
    int calls;
    int loaded_calls;
    int loaded_arg_is_json_array;
    int error_lines;
} recording_host;

static void on_call(void* user, const char* method, const orrin_value* args, int32_t argc) {
    recording_host* host = (recording_host*)user;
    host->calls++;
    if (strcmp(method, "onOrrinLoaded") == 0) {
        host->loaded_calls++;
        /* The order of these tests matters: count, kind and null are settled before strlen reads
           the string. */
        if (argc == 1 && args[0].kind == ORRIN_VALUE_STRING && args[0].string != NULL) {
            size_t length = strlen(args[0].string);
            /* The length test comes first because an empty string would make length - 1 wrap
               around, and a lone bracket is no array. Only the outer brackets are checked, not the
               JSON between them. */
            host->loaded_arg_is_json_array =
                length >= 2 && args[0].string[0] == '[' && args[0].string[length - 1] == ']';
        }
    }
}

static void on_log(void* user, int32_t level, const char* line) {
    recording_host* host = (recording_host*)user;
    if (level == 2) {
        host->error_lines++;
    }
    (void)line;
}

/* Returns 0 or 1 so that main can add up the failures and still run the later checks. */
static int check(int condition, const char* what) {
    if (!condition) {
        fprintf(stderr, "c_host: FAILED: %s\n", what);
    }
    return condition ? 0 : 1;
}

int main(void) {
    /* Lives on main's stack, which is enough because the module is destroyed before main returns. */
    recording_host recorded = {0, 0, 0, 0};
    orrin_host host = ORRIN_HOST_INIT;
    host.user = &recorded;
    host.call = on_call;
    host.log = on_log;
    orrin_options options = ORRIN_OPTIONS_INIT;
    options.data_dir = ".";
    options.screen_width = 1080;
    options.screen_height = 1920;

    int failures = 0;
    failures +=
        check(orrin_api_version() == ORRIN_API_VERSION, "header and library versions match");

    orrin_module* module = orrin_create(&options, &host);
    failures += check(module != NULL, "the module starts");
    /* The remaining steps need a module, so this failure ends the run at once. */
    if (module == NULL) {
        return 1;
    }
    /* Checked before the first frame, so the call must have come from within orrin_create. */
    failures += check(recorded.loaded_calls == 1, "onOrrinLoaded arrives once during create");
    failures += check(recorded.loaded_arg_is_json_array, "its one argument is a JSON array");

    /* Taken as a baseline, so error lines logged during creation do not count against the send
       below. */
    int errors_before = recorded.error_lines;
    int32_t status = orrin_send_message(module, "NoSuchObject", "OnNativeMessageReceived", "{}");
    failures += check(status < 0, "an unknown object gives a negative status");
    failures += check(recorded.error_lines == errors_before + 1, "and exactly one error line");

    /* Simulates about 1.67 seconds, 100 steps of 1/60 s. */
    for (int frame = 0; frame < 100; ++frame) {
        orrin_frame(module, 1.0f / 60.0f);
    }
    orrin_destroy(module);
    /* Destroying NULL must be harmless, as with free. */
    orrin_destroy(NULL);

    if (failures == 0) {
        printf("c_host: 1 passed, 0 failed\n");
    }
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
