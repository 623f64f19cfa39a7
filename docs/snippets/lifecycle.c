/* The app's life cycle around the capture. */
#include <orrin/orrin.h>

/* The delta of the first frame after the app comes back. The module runs every timer that falls
 * due within one delta at once; passing one frame's time makes the capture wait while away. */
float delta_after_resume(double seconds_away) {
    const double frame = 1.0 / 60.0;
    return (float)(seconds_away < frame ? seconds_away : frame);
}

/* The user's back button: ends the AR capture. "closeRoom" is called before this returns, with
 * the room, or with "" when fewer than three corners were placed. */
int32_t leave_ar_capture(orrin_module* module) {
    const int32_t status = orrin_send_message(module, "CaptureProcessManager", "OnExitClick", "");
    return status == ORRIN_ERROR_INVALID_STATE ? ORRIN_OK : status; /* it had ended already */
}

/* After "closeRoom" has returned: no more frames, and the module goes. */
void end_capture(orrin_module* module) {
    orrin_destroy(module);
}
