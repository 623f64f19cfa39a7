/* The texts for the keys of the last "onOrrinLoaded": `texts_json` is a bare JSON object, key to
 * text. Called from the app's turn. ORRIN_ERROR_NOT_FOUND while the first scene is open (it
 * takes no texts): keep them and try again after the first message. */
#include <orrin/orrin.h>
#include <string.h>

int32_t deliver_texts(orrin_module* module, const char* texts_json) {
    const char* scene = NULL;
    const int32_t status = orrin_inspect(module, "scene", &scene);
    if (status != ORRIN_OK) {
        return status;
    }
    const char* receiver = strstr(scene, "\"name\":\"ArCapture\"") != NULL ? "CaptureProcessManager"
                           : strstr(scene, "\"name\":\"SensorCapture\"") != NULL
                               ? "SensorCaptureManager"
                               : NULL;
    if (receiver == NULL) {
        return ORRIN_ERROR_NOT_FOUND;
    }
    return orrin_send_message(module, receiver, "OnTranslationsReady", texts_json);
}
