/* A desktop host: a window and a mouse, no AR framework. The module makes its own floor and
 * camera and aims through the mouse; the host feeds the mouse each frame instead of the AR
 * feed. */
#include <orrin/orrin.h>
#include <stddef.h>

orrin_module* start_desktop_module(const orrin_host* host, const char* data_dir,
                                   int32_t window_width, int32_t window_height) {
    if (orrin_api_version() != ORRIN_API_VERSION) {
        return NULL;
    }
    orrin_options options = ORRIN_OPTIONS_INIT;
    options.data_dir = data_dir;
    options.screen_width = window_width;
    options.screen_height = window_height;
    options.desktop_substitutes = 1; /* the module's floor and mouse-aimed camera */
    return orrin_create(&options, host);
}

/* One frame of the window. The pointer comes in pixels from the window's top-left corner, as
 * most window systems give it; the module counts from the lower-left. buttons: bit 0 primary,
 * bit 1 secondary, bit 2 middle. wheel_notches: since the last frame, positive away from the
 * user (each narrows the view by 1 degree). A click in the picture adds a corner where the
 * mouse points, as the add-corner button does on a phone (refused while the step takes none). */
int32_t run_desktop_frame(orrin_module* module, int32_t window_height, float pointer_x,
                          float pointer_y_from_top, int32_t buttons, float wheel_notches,
                          int clicked, float delta_seconds) {
    int32_t status = orrin_mouse(module, pointer_x, (float)window_height - pointer_y_from_top,
                                 buttons, wheel_notches);
    if (status == ORRIN_OK) {
        status = orrin_frame(module, delta_seconds);
    }
    if (status == ORRIN_OK && clicked) {
        orrin_press(module, "AddCornerButton");
    }
    return status;
}
