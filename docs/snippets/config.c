/* Features: a configuration file read when the AR capture opens, and the session messages sent
 * once it is open. */
#include <orrin/orrin.h>
#include <stdio.h>

/* Stores only the pointer, so the string must stay valid until orrin_create has taken these
   options. */
void use_capture_config(orrin_options* options, const char* config_path) {
    options->config_path = config_path; /* assets/capture_config.json's format */
}

/* Sends up to three messages in order and stops at the first refusal, returning its status; those
   already accepted are not undone. */
int32_t send_session_config(orrin_module* module, int lidar_compatible, int can_insert_objects,
                            int imperial_units, int us_electrical_symbols) {
    /* With both flags false the text is 61 characters plus the terminator, so it always fits. */
    char init[96];
    snprintf(init, sizeof init, "{\"Type\":6,\"IsLidarCompatible\":%s,\"CanInsertObjects\":%s}",
             lidar_compatible ? "true" : "false", can_insert_objects ? "true" : "false");
    int32_t status =
        orrin_send_message(module, "ArNativeMessageReceiver", "OnNativeMessageReceived", init);
    /* Zero sends nothing, so a later call cannot switch imperial units back off. */
    if (status == ORRIN_OK && imperial_units) {
        status = orrin_send_message(module, "ArNativeMessageReceiver", "OnNativeMessageReceived",
                                    "{\"Type\":3}");
    }
    if (status == ORRIN_OK) {
        status =
            orrin_send_message(module, "ArManager", "OnConfigMessageReceived",
                               us_electrical_symbols ? "{\"IsUsingUsElecticalSymbols\":true}"
                                                     : "{\"IsUsingUsElecticalSymbols\":false}");
    }
    return status;
}
