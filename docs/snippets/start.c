/* Starting the module for one capture. */
#include <orrin/orrin.h>
#include <stddef.h>

/* NULL when the library was built from another header or the options are refused (the log
 * callback has the reason). */
orrin_module* start_capture_module(const orrin_host* host, const char* data_dir,
                                   const char* cache_dir, int32_t screen_width,
                                   int32_t screen_height, int has_depth_sensor) {
    if (orrin_api_version() != ORRIN_API_VERSION) {
        return NULL; /* a library of another interface version: do not call it */
    }
    orrin_options options = ORRIN_OPTIONS_INIT;
    options.data_dir = data_dir;   /* must exist: first-use flags and hand-off files live here */
    options.cache_dir = cache_dir; /* may be NULL: data_dir is used */
    options.screen_width = screen_width;
    options.screen_height = screen_height;
    options.has_depth_sensor = has_depth_sensor;
    /* The first scene opens and calls "onOrrinLoaded" before this returns. */
    return orrin_create(&options, host);
}
