/*
 * orrin.h — the C interface of the Orrin room-capture module.
 *
 * This header is the whole contract between a host application and the module: anything not
 * declared here is not API. It is plain C (C99 and later, and C++).
 *
 * OWNERSHIP
 *   - An orrin_module is made by orrin_create and freed by orrin_destroy. orrin_destroy(NULL)
 *     does nothing.
 *   - Strings and buffers passed in are copied (or fully read) during the call; the caller may
 *     free or reuse them as soon as the call returns.
 *   - A string the module returns (or passes to a callback) stays valid until the next call on
 *     the same module (for a callback: until the callback returns). Copy it to keep it.
 *   - Structs are plain C; their sizes never change within one ORRIN_API_VERSION.
 *
 * THREADING
 *   - One host thread calls the module. Calls on one module are never concurrent.
 *   - Host callbacks (call, log, vibrate) run on that thread, during a call into the module —
 *     orrin_create included. A callback must not call back into the module: such a call returns
 *     ORRIN_ERROR_REENTRANT (or, for the void functions, does nothing) and logs one error line.
 *     A host answers a call (for example "onOrrinLoaded" with the translations) after the
 *     module's call has returned.
 *   - The module may use worker threads of its own for file writes; they never call the host.
 *
 * ERRORS
 *   - Fallible calls return an orrin_status: ORRIN_OK (0) or a negative code. Calls that cannot
 *     fail return void. Misuse never crashes: it returns its code and writes one error line
 *     through the host's log callback (when there is one). No exception crosses this interface.
 *
 * UNITS AND FRAMES
 *   - Metres, seconds, degrees. The world is left-handed with y up, z forward and x right.
 */
#ifndef ORRIN_ORRIN_H
#define ORRIN_ORRIN_H

#include <stdint.h>

#if defined(_WIN32)
#if defined(ORRIN_BUILDING_LIBRARY)
#define ORRIN_API __declspec(dllexport)
#else
#define ORRIN_API
#endif
#else
#define ORRIN_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The version of this header. A host checks it against orrin_api_version() at start-up. */
#define ORRIN_API_VERSION 1

/* The ORRIN_API_VERSION the library was built with. */
ORRIN_API int32_t orrin_api_version(void);

/* An opaque running module. */
typedef struct orrin_module orrin_module;

/* Results of the fallible calls. Codes are added over time, never renumbered. */
typedef enum orrin_status {
    /* The call did what it says. */
    ORRIN_OK = 0,
    /* A NULL or malformed argument; nothing was changed. */
    ORRIN_ERROR_INVALID_ARGUMENT = -1,
    /* No such object, operation or query; nothing was changed. */
    ORRIN_ERROR_NOT_FOUND = -2,
    /* The call was made from inside one of the module's own callbacks; nothing was done. */
    ORRIN_ERROR_REENTRANT = -3,
    /* The addressed control cannot be used now (inactive or not interactable). */
    ORRIN_ERROR_NOT_INTERACTABLE = -4
} orrin_status;

/* The kind of one argument of a host call. */
typedef enum orrin_value_kind {
    ORRIN_VALUE_NULL = 0,
    ORRIN_VALUE_STRING = 1,
    ORRIN_VALUE_INT = 2,
    ORRIN_VALUE_BOOL = 3
} orrin_value_kind;

/* One argument of a host call. Only the member that `kind` names is meaningful: `string` for
 * ORRIN_VALUE_STRING (UTF-8, NUL-terminated, valid until the callback returns), `integer` for
 * ORRIN_VALUE_INT, `boolean` (0 or 1) for ORRIN_VALUE_BOOL. ORRIN_VALUE_NULL stands for a null
 * object reference. */
typedef struct orrin_value {
    orrin_value_kind kind;
    const char* string;
    int32_t integer;
    int32_t boolean;
} orrin_value;

/* The host, as the module reaches it. Any callback may be NULL.
 *   call     — calls a host activity method by name with its arguments in order (for example
 *              "onOrrinLoaded" with one string: a JSON array of the translation keys wanted).
 *   log      — one line of the module's log. Levels: 0 development log, 1 warning, 2 error.
 *   vibrate  — the standard haptic feedback for that many milliseconds.
 * `user` is passed back unchanged to every callback. */
typedef struct orrin_host {
    void* user;
    void (*call)(void* user, const char* method, const orrin_value* args, int32_t argc);
    void (*log)(void* user, int32_t level, const char* line);
    void (*vibrate)(void* user, int64_t milliseconds);
} orrin_host;

/* How the module is started. Strings may be NULL where noted; they are copied.
 *   data_dir            — persistent per-application directory (required, must exist). Stored
 *                         preferences and the image hand-off files live here.
 *   cache_dir           — temporary directory (may be NULL: data_dir is used).
 *   config_path         — a capture configuration file that replaces the shipped one (may be NULL).
 *   screen_width/height — the screen in pixels (both > 0).
 *   development_build   — non-zero: development-log lines reach the log callback.
 *   device_model        — the device's model name (may be NULL).
 *   has_depth_sensor    — non-zero when the AR platform offers environment depth.
 *   has_coaching_overlay— non-zero when the AR platform offers a coaching overlay. */
typedef struct orrin_options {
    const char* data_dir;
    const char* cache_dir;
    const char* config_path;
    int32_t screen_width;
    int32_t screen_height;
    int32_t development_build;
    const char* device_model;
    int32_t has_depth_sensor;
    int32_t has_coaching_overlay;
} orrin_options;

/* Starts the module and opens its first scene, which calls the host's "onOrrinLoaded" before
 * this returns. `host` is copied; it may be NULL (a host that hears nothing). Returns NULL on bad
 * options (NULL options, no data_dir, a screen size not above 0), with one error line when the
 * host has a log callback. */
ORRIN_API orrin_module* orrin_create(const orrin_options* options, const orrin_host* host);

/* Waits for pending file writes, then frees the module and everything it holds. NULL does
 * nothing. Must not be called from inside a callback of the same module (it then does nothing
 * and logs one error line). */
ORRIN_API void orrin_destroy(orrin_module* module);

/* Runs one frame that advances the module's clock by `delta_seconds` (finite and not negative;
 * anything else runs nothing and logs one error line). The module reads no clock of its own:
 * time only passes through this call. NULL does nothing. */
ORRIN_API void orrin_frame(orrin_module* module, float delta_seconds);

/* Delivers `text` to the operation `operation` of the active scene object named `object` —
 * the host's way of sending a message. The receivers are named after their roles:
 * "BootstrapScene", "ArNativeMessageReceiver", "ArManager", "CaptureProcessManager",
 * "SensorCaptureManager". The text is handled before the call returns.
 * Returns ORRIN_OK when delivered; ORRIN_ERROR_INVALID_ARGUMENT for a NULL argument;
 * ORRIN_ERROR_NOT_FOUND when no active object of that name has that operation (one error line,
 * nothing else happens). */
ORRIN_API int32_t orrin_send_message(orrin_module* module, const char* object,
                                     const char* operation, const char* text);

/* INSPECTION
 * Answers `query` with a JSON snapshot of the module. On ORRIN_OK, *json points at a
 * NUL-terminated JSON text owned by the module, valid until the next call on the same module.
 * Queries:
 *   "scene"        — {"index":…,"name":…}: the open scene.
 *   "config"       — the active capture configuration, every member by its name with the nested
 *                    "AiConfig"; null outside the AR capture scene.
 *   "translations" — the translation texts the module holds, key to text ({} before any).
 * Returns ORRIN_ERROR_INVALID_ARGUMENT for a NULL argument and ORRIN_ERROR_NOT_FOUND for an
 * unknown query (each with one error line); *json is then left unchanged. */
ORRIN_API int32_t orrin_inspect(orrin_module* module, const char* query, const char** json);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ORRIN_ORRIN_H */
