/* What the capture shows, read from the "capture" snapshot (a host's JSON reader does better; a
 * text search serves here: the members come in the documented order). */
#include <orrin/orrin.h>
#include <string.h>

/* "Init", "Corners", "Height" or "Windoors"; "" outside the AR capture. */
const char* capture_step(orrin_module* module) {
    static const char* const kSteps[] = {"Init", "Corners", "Height", "Windoors"};
    static const char kState[] = "{\"state\":\"";
    const char* json = NULL;
    if (orrin_inspect(module, "capture", &json) != ORRIN_OK ||
        strncmp(json, kState, sizeof kState - 1) != 0) {
        return "";
    }
    const char* state = json + sizeof kState - 1;
    for (size_t i = 0; i < sizeof kSteps / sizeof kSteps[0]; ++i) {
        const size_t length = strlen(kSteps[i]);
        if (strncmp(state, kSteps[i], length) == 0 && state[length] == '"') {
            return kSteps[i];
        }
    }
    return "";
}

/* 1 while the aim is on the floor in its green colour; 0 when it is not (or there is no aim). */
int aim_is_green(orrin_module* module) {
    const char* json = NULL;
    if (orrin_inspect(module, "capture", &json) != ORRIN_OK) {
        return 0;
    }
    const char* aim = strstr(json, "\"aim\":{"); /* "aim":null while nothing is aimed at */
    const char* green = aim != NULL ? strstr(aim, "\"green\":") : NULL;
    return green != NULL && strncmp(green, "\"green\":true", 12) == 0;
}
