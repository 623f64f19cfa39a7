/* The host's first message chooses the capture. */
#include <orrin/orrin.h>

/* Differs from open_sensor_capture only in the type number; the module's status comes back
   unchanged, so a refusal is the caller's to handle. */
int32_t open_ar_capture(orrin_module* module) {
    return orrin_send_message(module, "BootstrapScene", "OnNativeMessageReceived",
                              "{\"Type\":100}");
}

int32_t open_sensor_capture(orrin_module* module) {
    return orrin_send_message(module, "BootstrapScene", "OnNativeMessageReceived",
                              "{\"Type\":101}");
}
