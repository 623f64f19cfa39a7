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
 *   - Structs are plain C; their sizes never change within one ORRIN_API_VERSION. The structs a
 *     host passes in and that grow over versions (orrin_options, orrin_host) carry their size as
 *     their first member, struct_size: start them from ORRIN_OPTIONS_INIT / ORRIN_HOST_INIT,
 *     which set it to sizeof the struct of this header and zero the rest. The module reads only
 *     the members within struct_size, so a host built against an older header keeps working.
 *
 * THREADING
 *   - One host thread calls the module. Calls on one module are never concurrent.
 *   - Host callbacks (call, log, vibrate) run on that thread, during a call into the module —
 *     orrin_create included. A callback must not call back into the module: such a call returns
 *     ORRIN_ERROR_REENTRANT (or, for the void functions, does nothing) and logs one error line.
 *     A host answers a call (for example "onOrrinLoaded" with the translations) after the
 *     module's call has returned. The "onOrrinLoaded" of orrin_create (the first scene's) has
 *     nobody to take its answer: answer the one the capture scene makes when it opens
 *     (docs/host-guide.md).
 *   - The module may use worker threads of its own for file writes; they never call the host.
 *
 * ERRORS
 *   - Fallible calls return an orrin_status: ORRIN_OK (0) or a negative code. Calls that cannot
 *     fail return void. Misuse never crashes: it returns its code and writes one error line
 *     through the host's log callback (when there is one). No exception crosses this interface.
 *
 * UNITS AND FRAMES
 *   - Metres, seconds, degrees. The world is left-handed with y up, z forward and x right.
 *   - A host whose AR framework is right-handed (y up, x right, z towards the viewer) converts
 *     every pose it feeds: negate the z of the position and the x and y of the rotation
 *     quaternion (x, y, z, w) -> (-x, -y, z, w). orrin_pose_from_right_handed does exactly that;
 *     applied twice it gives the pose back. Plane boundaries are (x, z) pairs in the plane's own
 *     frame: negate their z as well (orrin_boundary_from_right_handed).
 *   - Screen positions are pixels from the lower-left corner of the screen.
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

/* The version of this header's interface: it moves with every change to a call, a struct or a
 * documented behaviour of the C interface. A host checks it against orrin_api_version() at
 * start-up. */
#define ORRIN_API_VERSION 7

/* The library's own version, "major.minor.patch", and the same as one number
 * (major * 1000000 + minor * 1000 + patch). */
#define ORRIN_VERSION "0.7.0"
#define ORRIN_VERSION_NUMBER 7000

/* The ORRIN_API_VERSION the library was built with. */
ORRIN_API int32_t orrin_api_version(void);

/* The ORRIN_VERSION the library was built with (a static string). */
ORRIN_API const char* orrin_version(void);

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
    ORRIN_ERROR_NOT_INTERACTABLE = -4,
    /* An unexpected failure inside the module; the call was abandoned and one error line
     * written. The module goes on. */
    ORRIN_ERROR_INTERNAL = -5,
    /* The operation exists but cannot be carried out in the capture's current state (for
     * example an exit after the capture has ended); one error line, nothing changed. */
    ORRIN_ERROR_INVALID_STATE = -6
} orrin_status;

/* The level of one log line (the `level` of orrin_host.log). */
typedef enum orrin_log_level {
    /* The development log: only when orrin_options.development_build is set. */
    ORRIN_LOG_DEVELOPMENT = 0,
    /* Something a host's developers should look at; the module goes on. Development builds
     * also warn here about texts the protocol ignores silently (an unknown message type, a
     * misspelt member, an operation with nothing to do in the open scene). */
    ORRIN_LOG_WARNING = 1,
    /* A refused call or input, or a failure; the module goes on. */
    ORRIN_LOG_ERROR = 2
} orrin_log_level;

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
 *   struct_size — sizeof(orrin_host), set by ORRIN_HOST_INIT.
 *   call     — calls a host activity method by name with its arguments in order (for example
 *              "onOrrinLoaded" with one string: a JSON array of the translation keys wanted).
 *   log      — one line of the module's log, at an orrin_log_level.
 *   vibrate  — the standard haptic feedback for that many milliseconds.
 * `user` is passed back unchanged to every callback. */
typedef struct orrin_host {
    int32_t struct_size;
    void* user;
    void (*call)(void* user, const char* method, const orrin_value* args, int32_t argc);
    void (*log)(void* user, int32_t level, const char* line);
    void (*vibrate)(void* user, int64_t milliseconds);
} orrin_host;

/* Every member but struct_size zero (NULL): start an orrin_host from it and set the callbacks. */
#define ORRIN_HOST_INIT \
    { (int32_t)sizeof(orrin_host), 0, 0, 0, 0 }

/* How the module is started. Strings may be NULL where noted; they are copied.
 *   struct_size         — sizeof(orrin_options), set by ORRIN_OPTIONS_INIT (required).
 *   data_dir            — persistent per-application directory (required, must exist). Stored
 *                         preferences and the image hand-off files live here.
 *   cache_dir           — temporary directory (may be NULL: data_dir is used).
 *   config_path         — a capture configuration file that replaces the shipped one (may be
 *                         NULL). A file that is missing or unreadable leaves the shipped
 *                         configuration in force, with one error line.
 *   screen_width/height — the screen in pixels (both > 0).
 *   development_build   — non-zero: development-log lines reach the log callback.
 *   device_model        — the device's model name (may be NULL).
 *   has_depth_sensor    — non-zero when the AR platform offers environment depth.
 *   has_coaching_overlay— non-zero when the AR platform offers a coaching overlay.
 *   has_random_seed     — non-zero: the module's random numbers (the identifiers it makes) start
 *                         from random_seed, so the same seed and the same input give the same
 *                         identifiers run after run. Zero: they start from the system's entropy
 *                         source and random_seed is not read.
 *   random_seed         — the seed, read only when has_random_seed is non-zero.
 *   deterministic_file_work — non-zero: every worker job queued during a frame (file writes and
 *                         the image work that feeds them) has finished before orrin_frame
 *                         returns, so the host calls that follow a write land on a fixed frame.
 *                         For simulators and replays; zero (the default) lets the frames go on
 *                         while files are written.
 *   record_path         — a file to record the session in (may be NULL: nothing is recorded).
 *                         The module writes every call it receives from here on, with its
 *                         arguments (images and texts whole) and these options, compressed, so
 *                         that tools/orrin-replay can run the same session again. The file
 *                         appears under this name once orrin_destroy has finished it; until then
 *                         it is written under a temporary name beside it. A record that cannot
 *                         be written is one error line, and the capture goes on unrecorded.
 *                         docs/host-guide.md describes the file. (API version 5.)
 *   desktop_substitutes — non-zero: the AR capture runs with no AR framework behind it, for a
 *                         desktop host. A camera that the mouse aims (orrin_mouse; its wheel
 *                         zooms) and a floor plane that the module makes itself stand in for the
 *                         tracking, so no plane or camera frame need be fed; orrin_ar_camera
 *                         may still move the camera. docs/host-guide.md shows a desktop run.
 *                         (API version 7.)
 * Start from ORRIN_OPTIONS_INIT: the defaults are the zero values. */
typedef struct orrin_options {
    int32_t struct_size;
    const char* data_dir;
    const char* cache_dir;
    const char* config_path;
    int32_t screen_width;
    int32_t screen_height;
    int32_t development_build;
    const char* device_model;
    int32_t has_depth_sensor;
    int32_t has_coaching_overlay;
    int32_t has_random_seed;
    uint64_t random_seed;
    int32_t deterministic_file_work;
    const char* record_path;
    int32_t desktop_substitutes;
} orrin_options;

/* Every member but struct_size zero (NULL): start an orrin_options from it. */
#define ORRIN_OPTIONS_INIT \
    { (int32_t)sizeof(orrin_options), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }

/* Starts the module and opens its first scene, which calls the host's "onOrrinLoaded" before
 * this returns. `host` is copied; it may be NULL (a host that hears nothing). Returns NULL on bad
 * options (NULL options, a struct_size below this version's first orrin_options — set it with
 * ORRIN_OPTIONS_INIT —, no data_dir, a screen size not above 0) or a host whose struct_size is
 * not set, with one error line when the host has a log callback. */
ORRIN_API orrin_module* orrin_create(const orrin_options* options, const orrin_host* host);

/* Waits for pending file writes, then frees the module and everything it holds. NULL does
 * nothing. Must not be called from inside a callback of the same module (it then does nothing
 * and logs one error line). */
ORRIN_API void orrin_destroy(orrin_module* module);

/* Runs one frame that advances the module's clock by `delta_seconds`. The module reads no clock
 * of its own: time only passes through this call. Returns ORRIN_OK, or
 * ORRIN_ERROR_INVALID_ARGUMENT for a NULL module or a delta that is not finite or is negative
 * (nothing runs; one error line). */
ORRIN_API int32_t orrin_frame(orrin_module* module, float delta_seconds);

/* Delivers `text` to the operation `operation` of the active scene object named `object` —
 * the host's way of sending a message. The text is handled before the call returns. What a host
 * may reach (docs/message-catalogue.md has every member of every message):
 *   "BootstrapScene"          "OnNativeMessageReceived"  the first message: {"Type":100} opens
 *                                                        the AR capture, {"Type":101} the sensor
 *                                                        capture (first scene only)
 *   "ArNativeMessageReceiver" "OnNativeMessageReceived"  every typed message of a capture scene
 *   "ArManager"               "OnConfigMessageReceived"  {"IsUsingUsElecticalSymbols":…}
 *   "CaptureProcessManager"   "OnTranslationsReady"      the texts: a bare JSON object key → text
 *   "CaptureProcessManager"   "OnExitClick"              the back button: ends the AR capture
 *   "SensorCaptureManager"    "OnTranslationsReady"      the texts of the sensor capture
 *   "SensorCaptureManager"    "OnExitClick"              the back button of the sensor capture
 * Returns ORRIN_OK when the text was taken (a message whose type the open scene does not act
 * on is taken and ignored); ORRIN_ERROR_INVALID_ARGUMENT for a NULL argument or a text that the
 * operation cannot read (not JSON, or not the shape its message type asks for; nothing acted
 * on); ORRIN_ERROR_NOT_FOUND when no active object of that name has that operation for hosts;
 * ORRIN_ERROR_INVALID_STATE when the operation cannot run now (for example OnExitClick once the
 * capture has ended). Every refusal writes one error line. */
ORRIN_API int32_t orrin_send_message(orrin_module* module, const char* object,
                                     const char* operation, const char* text);

/* ------------------------------------------------------------------------------------------
 * AR FEED
 * The host's AR framework data. Every call copies what it needs during the call and returns an
 * orrin_status. Numbers must be finite; a call with a NaN or infinite number, a zero or
 * inconsistent image size, an unknown plane on update or removal, or a boundary of fewer than 3
 * points returns ORRIN_ERROR_INVALID_ARGUMENT with one error line, and nothing changes.
 * In scenes without an AR session (the first scene and the sensor capture) the AR calls return
 * ORRIN_OK and are dropped; orrin_device_camera_frame serves the sensor capture scene.
 * ------------------------------------------------------------------------------------------ */

/* A position and a unit rotation quaternion (x, y, z, w), in the module's left-handed world. */
typedef struct orrin_pose {
    float position[3];
    float rotation[4]; /* x, y, z, w */
} orrin_pose;

/* The AR framework's 128-bit identifier of a tracked thing. {0, 0} means none. */
typedef struct orrin_trackable_id {
    uint64_t high, low;
} orrin_trackable_id;

typedef enum orrin_tracking_state {
    ORRIN_TRACKING_NONE = 0,
    ORRIN_TRACKING_LIMITED = 1,
    ORRIN_TRACKING_TRACKING = 2
} orrin_tracking_state;

typedef enum orrin_plane_alignment {
    ORRIN_PLANE_ALIGNMENT_NONE = 0,
    ORRIN_PLANE_ALIGNMENT_HORIZONTAL_UP = 1,
    ORRIN_PLANE_ALIGNMENT_HORIZONTAL_DOWN = 2,
    ORRIN_PLANE_ALIGNMENT_VERTICAL = 3,
    ORRIN_PLANE_ALIGNMENT_NOT_AXIS_ALIGNED = 4
} orrin_plane_alignment;

typedef enum orrin_plane_classification {
    ORRIN_PLANE_CLASSIFICATION_NONE = 0,
    ORRIN_PLANE_CLASSIFICATION_WALL = 1,
    ORRIN_PLANE_CLASSIFICATION_FLOOR = 2,
    ORRIN_PLANE_CLASSIFICATION_CEILING = 3,
    ORRIN_PLANE_CLASSIFICATION_TABLE = 4,
    ORRIN_PLANE_CLASSIFICATION_SEAT = 5,
    ORRIN_PLANE_CLASSIFICATION_DOOR = 6,
    ORRIN_PLANE_CLASSIFICATION_WINDOW = 7
} orrin_plane_classification;

/* Pixel layouts. NV21 and NV12 use both planes: full-size luma, then half-size interleaved
 * chroma (V, U for NV21; U, V for NV12). Depth comes as R32F metres or R16 millimetres,
 * confidence as R8. */
typedef enum orrin_pixel_format {
    ORRIN_PIXEL_FORMAT_RGB24 = 0,
    ORRIN_PIXEL_FORMAT_RGBA32 = 1,
    ORRIN_PIXEL_FORMAT_NV21 = 2,
    ORRIN_PIXEL_FORMAT_NV12 = 3,
    ORRIN_PIXEL_FORMAT_R8 = 4,
    ORRIN_PIXEL_FORMAT_R16 = 5,
    ORRIN_PIXEL_FORMAT_R32F = 6
} orrin_pixel_format;

typedef enum orrin_orientation {
    ORRIN_ORIENTATION_PORTRAIT = 0,
    ORRIN_ORIENTATION_PORTRAIT_UPSIDE_DOWN = 1,
    ORRIN_ORIENTATION_LANDSCAPE_LEFT = 2,
    ORRIN_ORIENTATION_LANDSCAPE_RIGHT = 3
} orrin_orientation;

typedef enum orrin_touch_phase {
    ORRIN_TOUCH_BEGAN = 0,
    ORRIN_TOUCH_MOVED = 1,
    ORRIN_TOUCH_STATIONARY = 2,
    ORRIN_TOUCH_ENDED = 3,
    ORRIN_TOUCH_CANCELED = 4
} orrin_touch_phase;

/* One tracked plane. */
typedef struct orrin_plane {
    orrin_trackable_id id;
    orrin_pose pose;        /* centre; the normal is the rotation's up */
    float size[2];          /* full width (local x) and length (local z), metres */
    int32_t alignment;      /* orrin_plane_alignment */
    int32_t classification; /* orrin_plane_classification */
    const float* boundary;  /* boundary_count (x, z) pairs in the plane's frame, or NULL */
    int32_t boundary_count; /* 0 with NULL, else at least 3 */
    orrin_trackable_id subsumed_by;
} orrin_plane;

/* An image the caller owns. The module reads strides[i] bytes for each row of plane i
 * (height rows for the first plane, height / 2 rounded up for the chroma plane of NV21/NV12),
 * so each stride must cover a row: at least width * bytes per pixel (width for chroma). */
typedef struct orrin_image {
    int32_t format; /* orrin_pixel_format */
    int32_t width;
    int32_t height;
    const uint8_t* planes[2];
    int32_t strides[2];
} orrin_image;

/* One camera frame event of the AR framework. */
typedef struct orrin_camera_frame {
    int32_t has_brightness;   /* non-zero: average_brightness is the light estimate */
    float average_brightness; /* 0 (dark) to 1 (bright) */
    const orrin_image* image; /* NULL: no CPU image with this frame */
} orrin_camera_frame;

/* The pose of a right-handed framework's pose in the module's left-handed world (and back). */
static inline orrin_pose orrin_pose_from_right_handed(orrin_pose pose) {
    pose.position[2] = -pose.position[2];
    pose.rotation[0] = -pose.rotation[0];
    pose.rotation[1] = -pose.rotation[1];
    return pose;
}

/* Converts count (x, z) boundary pairs of a right-handed framework in place (and back). */
static inline void orrin_boundary_from_right_handed(float* boundary, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        boundary[2 * i + 1] = -boundary[2 * i + 1];
    }
}

/* The AR camera's world pose, once a frame. */
ORRIN_API int32_t orrin_ar_camera(orrin_module* module, const orrin_pose* pose);
/* The camera intrinsics (focal lengths and principal point, in pixels from the top-left) of the
 * CPU image, upright in the screen's orientation. The module shows that image scaled by
 * s = max(W / image_width, H / image_height) about its centre and cropped to the W x H screen,
 * and its camera matches: vertical field of view 2 * atan((H / s) / (2 * fy)), optical axis where
 * (cx, cy) lands, a camera-space point p seen at u = cx + fx * p.x / p.z,
 * v = cy - fy * p.y / p.z. A new screen size (orrin_screen) changes the mapping without new
 * intrinsics. The screen-centre ray is the camera's forward axis when cx = image_width / 2 and
 * cy = image_height / 2. A framework that reports them for a sensor image in another orientation
 * turns them first (a landscape sensor image under a portrait screen: swap fx and fy, the width
 * and the height, and turn the principal point with the image). They travel unchanged, with the
 * camera's pose, in the camera information of each image handed to the host.
 * docs/host-guide.md shows the conventions whole. */
ORRIN_API int32_t orrin_ar_intrinsics(orrin_module* module, float fx, float fy, float cx, float cy,
                                      int32_t image_width, int32_t image_height);
/* The tracking state (orrin_tracking_state). */
ORRIN_API int32_t orrin_ar_tracking_state(orrin_module* module, int32_t state);
/* One plane change notification of the framework: the planes added, updated and removed since
 * the last one. An updated or removed id the module does not know refuses the whole call. */
ORRIN_API int32_t orrin_ar_planes_changed(orrin_module* module, const orrin_plane* added,
                                          int32_t added_count, const orrin_plane* updated,
                                          int32_t updated_count, const orrin_trackable_id* removed,
                                          int32_t removed_count);
/* One camera frame event, with the light estimate and optionally the latest CPU image. */
ORRIN_API int32_t orrin_ar_camera_frame(orrin_module* module, const orrin_camera_frame* frame);
/* The environment depth image (R32F metres or R16 millimetres) and optionally its confidence
 * (R8, same size), on devices with a depth sensor: rows top first, in the sensor's own
 * orientation (upright when the device is held in ORRIN_ORIENTATION_LANDSCAPE_LEFT); the module
 * turns it to the screen. */
ORRIN_API int32_t orrin_ar_depth(orrin_module* module, const orrin_image* depth,
                                 const orrin_image* confidence);
/* The feature points of one point cloud: count (x, y, z) triples. */
ORRIN_API int32_t orrin_ar_point_cloud(orrin_module* module, orrin_trackable_id id,
                                       const float* positions, int32_t count);
/* A live frame of a device camera, for the sensor capture scene. */
ORRIN_API int32_t orrin_device_camera_frame(orrin_module* module, const char* device_name,
                                            int32_t front_facing, const orrin_image* image);

/* The bits of orrin_ar_wanted: what the module will use with the next frame. */
typedef enum orrin_want {
    ORRIN_WANT_CPU_IMAGE = 1, /* a CPU image with the next orrin_ar_camera_frame */
    ORRIN_WANT_DEPTH = 2      /* a depth image (orrin_ar_depth) before the next orrin_frame */
} orrin_want;

/* What the module will use with the next frame, as a mask of orrin_want bits (0: nothing), so a
 * host converts a camera image only when it is used. Ask once a frame, before feeding it:
 * ORRIN_WANT_CPU_IMAGE is set exactly when the next orrin_ar_camera_frame starts a capture for
 * the host's recogniser (corner detection on and its interval passed, or a windoors frame asked
 * for, and no capture in flight) or takes a photo (the frame after a photo button press).
 * ORRIN_WANT_DEPTH is set while the depth picture is shown (a device with a depth sensor, in the
 * AR capture): every frame, so a host may as well send a depth image with every frame. A host
 * that sends images with every frame works as well. 0 outside the AR capture. A negative
 * orrin_status for a NULL module or a call from inside a callback. (API version 6.) */
ORRIN_API int32_t orrin_ar_wanted(orrin_module* module);

/* ------------------------------------------------------------------------------------------
 * SCREEN AND INPUT
 * ------------------------------------------------------------------------------------------ */

/* The screen's size in pixels (both > 0) and orientation (orrin_orientation). */
ORRIN_API int32_t orrin_screen(orrin_module* module, int32_t width, int32_t height,
                               int32_t orientation);
/* A touch of one finger (orrin_touch_phase), at pixels from the lower-left corner. */
ORRIN_API int32_t orrin_touch(orrin_module* module, int32_t finger, int32_t phase, float x,
                              float y);
/* Runs the click handlers of the named button as a tap would. Names of pressable objects are
 * unique among active objects. ORRIN_ERROR_NOT_FOUND when no active object has that name (or it
 * is not a button); ORRIN_ERROR_NOT_INTERACTABLE when it is inactive in the hierarchy or not
 * interactable, itself or through a canvas group. */
ORRIN_API int32_t orrin_press(orrin_module* module, const char* object);
/* A drag on a draggable panel: phase ORRIN_TOUCH_BEGAN begins it, ORRIN_TOUCH_MOVED drags,
 * ORRIN_TOUCH_ENDED or ORRIN_TOUCH_CANCELED ends it; x, y in pixels. */
ORRIN_API int32_t orrin_drag(orrin_module* module, const char* object, int32_t phase, float x,
                             float y);
/* Types `text` into the named input field as a keyboard would: the field's text becomes
 * `text` (UTF-8, at most ORRIN_MAX_INPUT_TEXT bytes) and its change handlers run, as when the
 * user edits it. Names of input fields are unique among active objects, like buttons'.
 * ORRIN_ERROR_INVALID_ARGUMENT for a NULL argument, a text that is not UTF-8 or is longer;
 * ORRIN_ERROR_NOT_FOUND when no active object has that name or it is no input field;
 * ORRIN_ERROR_NOT_INTERACTABLE when it is inactive in the hierarchy or not interactable.
 * Every refusal writes one error line and changes nothing. (API version 7.) */
#define ORRIN_MAX_INPUT_TEXT 4096
ORRIN_API int32_t orrin_set_text(orrin_module* module, const char* object, const char* text);
/* The mouse of a desktop host: its position (pixels from the lower-left corner), the buttons
 * held (bit 0 the primary, bit 1 the secondary, bit 2 the middle button) and the wheel's
 * movement since the last call (positive away from the user, in notches). The desktop
 * substitutes aim through the mouse and zoom with the wheel (orrin_options.desktop_substitutes).
 * ORRIN_ERROR_INVALID_ARGUMENT, with one error line and nothing changed, for a position or a
 * wheel movement that is not a finite number, a wheel movement that takes the sum of this
 * frame's movements beyond the float range, or a button bit above bit 2. (API version 7.) */
ORRIN_API int32_t orrin_mouse(orrin_module* module, float x, float y, int32_t buttons, float wheel);

/* INSPECTION
 * Answers `query` with a JSON snapshot of the module. On ORRIN_OK, *json points at a
 * NUL-terminated JSON text owned by the module, valid until the next call on the same module.
 * Queries:
 *   "scene"        — {"index":…,"name":…}: the open scene.
 *   "config"       — the active capture configuration, every member by its name with the nested
 *                    "AiConfig"; null outside the AR capture scene.
 *   "translations" — the translation texts the module holds, key to text ({} before any).
 *   "objects"      — {"objects":[…]}: every active scene object with "name", "tag", "layer",
 *                    "position" and "scale" ({"x","y","z"}, world), "rotation" ({"x","y","z",
 *                    "w"}, world) and "parent" (the parent's name or null), in scene order.
 *   "ui"           — {"ui":[…]}: every active interface object (one with a text, image,
 *                    button, input field or canvas group) with "name", "text" (or null),
 *                    "alpha" (its own times its canvas groups'), "interactable", "sprite" (or
 *                    null), "button": true for a control that orrin_press reaches by its name,
 *                    and "input": true for an input field that orrin_set_text reaches by its
 *                    name (API version 7).
 *   "capture"      — the AR capture, or null outside it: {"state": "Init" | "Corners" |
 *                    "Height" | "Windoors", "corners": [{"position", "isStartingDoor",
 *                    "isEndingDoor"}] in placement order, "walls": [{"start", "end", "height"}]
 *                    (the closing wall last while the room is closed), "aim": {"position",
 *                    "snapped", "green"} or null when nothing is aimed at, "canCloseRoom",
 *                    "primaryPlane": {"id", "position"} or null before the floor is chosen
 *                    (the floor: "id" is its tracked plane — the one that merged it, once the
 *                    framework reports it subsumed — or null when the framework removed it and
 *                    the capture goes on at its last pose), "undoAlpha", "hostHelp":
 *                    {"type", "shown"} or null}. Positions are {"x","y","z"}, world, metres.
 *                    The aim's "position" is where a corner added now would go. "snapped": the
 *                    aim was moved onto a right angle, a straight line or a diagonal from the
 *                    last two corners. "green": the aim shows its green colour, which it does
 *                    except when the wall to it comes close to a right angle or a straight line
 *                    with the last wall without snapping to it.
 *                    "hostHelp" is the last help the module asked for (type as in "AIM_FEET"):
 *                    that request calls no host method, so a host showing its own help reads
 *                    it here and sends {"Type":4} to "ArNativeMessageReceiver"
 *                    "OnNativeMessageReceived" when the user closes it.
 * Returns ORRIN_ERROR_INVALID_ARGUMENT for a NULL argument and ORRIN_ERROR_NOT_FOUND for an
 * unknown query (each with one error line); *json is then left unchanged. */
ORRIN_API int32_t orrin_inspect(orrin_module* module, const char* query, const char** json);

/* ------------------------------------------------------------------------------------------
 * RENDER LIST
 * What the module draws in the frame just run: the 3D overlay as each camera sees it, the meshes
 * and textures it uses, and the interface on top. A host draws it with its own renderer; the
 * module draws nothing itself.
 *
 * Ownership: every pointer in the list (arrays, strings, mesh and pixel data) points into the
 * module and stays valid until the next call on the same module. Copy what you keep.
 *
 * Matrices are 16 floats, column-major (element (row, col) at [col * 4 + row]), acting on column
 * vectors: p' = M * p. Colours are r, g, b, a in 0..1. World space is the module's: metres,
 * left-handed, y up. Screen positions are pixels from the lower-left corner of the screen.
 *
 * Meshes and textures are sent by id: each comes with its data in the frame where it is new or
 * has changed (a higher version), and not again while it stays the same, so a host uploads each
 * once and keeps it by id. An id in the released lists will not be used again; its data may be
 * freed. Ids are positive; 0 means none.
 * ------------------------------------------------------------------------------------------ */

/* How a draw item is shaded. */
typedef enum orrin_shader_kind {
    /* The material's colour, no lighting. */
    ORRIN_SHADER_UNLIT_COLOR = 0,
    /* The material's texture tinted by its colour, no lighting. */
    ORRIN_SHADER_UNLIT_TEXTURE = 1,
    /* Colour (and the texture, when there is one) blended over what is behind by its alpha. */
    ORRIN_SHADER_TRANSPARENT = 2,
    /* The texture holds depth pictures turned to gray; shown tinted by the colour. */
    ORRIN_SHADER_DEPTH_COLOR_MAP = 3
} orrin_shader_kind;

/* What a draw item is drawn with.
 *   shader         — orrin_shader_kind.
 *   color          — the tint, with its alpha.
 *   texture_id     — an orrin_render_texture id, or 0 for none.
 *   texture_scale, texture_offset — uv' = uv * scale + offset.
 *   render_queue   — lower queues are drawn first: 2000 for opaque materials, 3000 for
 *                    transparent ones unless the material sets its own. Within a queue a host
 *                    sorts as its renderer likes (the reference renderer draws back to front). */
typedef struct orrin_render_material {
    int32_t shader;
    float color[4];
    int32_t texture_id;
    float texture_scale[2];
    float texture_offset[2];
    int32_t render_queue;
} orrin_render_material;

/* One mesh to draw: mesh_id with world (object to world) and its material, on layer `layer`
 * (the object's layer number). */
typedef struct orrin_render_item {
    int32_t mesh_id;
    float world[16];
    orrin_render_material material;
    int32_t layer;
} orrin_render_item;

/* A line strip in world space: point_count (x, y, z) points, a ribbon whose width (metres) and
 * colour run from the start values at the first point to the end values at the last; `loop`
 * non-zero joins the last point back to the first. */
typedef struct orrin_render_line {
    const float* points;
    int32_t point_count;
    float start_width;
    float end_width;
    float start_color[4];
    float end_color[4];
    int32_t loop;
    int32_t layer;
} orrin_render_line;

/* A particle burst: point_count (x, y, z) world points, each a dot `size` metres across. */
typedef struct orrin_render_particles {
    const float* points;
    int32_t point_count;
    float size;
    float color[4];
    int32_t layer;
} orrin_render_particles;

/* A text placed in the 3D overlay (a distance on a wall, say): drawn facing the screen, centred
 * on where `position` (world) projects, font_size pixels high. `name` is its object's name
 * (docs/host-guide.md names the debug read-outs a host leaves out). */
typedef struct orrin_render_label {
    const char* name;
    const char* text; /* UTF-8, NUL-terminated */
    float position[3];
    float font_size;
    float color[4];
    int32_t layer;
} orrin_render_label;

/* One camera that draws.
 *   view, projection — world to camera space (the camera's own left-handed frame, +z forward,
 *                      +y up) and camera to clip space: after the divide by w (the depth along
 *                      +z), what the camera sees has x, y and z in [-1, 1], x right and y up, the
 *                      near plane at z = -1. The AR camera's projection is the one the module
 *                      aims and raycasts with, made from the fed intrinsics.
 *   near_plane, far_plane — metres.
 *   viewport         — x, y, width, height of its picture, screen pixels. Clip x = -1 is the
 *                      viewport's left edge, y = -1 its bottom.
 *   has_background   — non-zero for the AR camera once intrinsics were fed: `background` is then
 *                      where the upright CPU image lands on the screen (x, y, width, height in
 *                      pixels). The image is scaled by s = max(viewport width / image_width,
 *                      viewport height / image_height) both ways and centred on the viewport,
 *                      so it covers the viewport and is cut on the two sides that overhang:
 *                      image pixel (u, v) lands at x = W/2 + (u - image_width/2) * s and, from
 *                      the top, H/2 + (v - image_height/2) * s. A host drawing the camera
 *                      picture this way sees the overlay where the module aims.
 *   item_first, item_count (and likewise for lines, particles and labels) — the range of the
 *                      list's arrays this camera draws: the objects on layers its culling mask
 *                      takes. Ranges of two cameras may repeat the same things. */
typedef struct orrin_render_camera {
    float view[16];
    float projection[16];
    float near_plane;
    float far_plane;
    float viewport[4];
    int32_t has_background;
    float background[4];
    int32_t item_first, item_count;
    int32_t line_first, line_count;
    int32_t particles_first, particles_count;
    int32_t label_first, label_count;
} orrin_render_camera;

/* A mesh's data, present in the frame where the mesh is new or changed. Triangles are index
 * triples whose front face is the one from which the corners run clockwise. */
typedef struct orrin_render_mesh {
    int32_t id;
    uint32_t version; /* grows with every change */
    int32_t vertex_count;
    const float* positions; /* vertex_count (x, y, z), object space */
    const float* normals;   /* vertex_count (x, y, z), or NULL */
    const float* uvs;       /* vertex_count (u, v), or NULL */
    int32_t index_count;    /* a multiple of 3 */
    const int32_t* indices;
} orrin_render_mesh;

/* A texture's pixels, present in the frame where the texture is new or changed. Rows are stored
 * bottom first with no padding: pixel (x, y), (0, 0) lower-left, is at byte
 * (y * width + x) * bytes per pixel. format is ORRIN_PIXEL_FORMAT_RGB24, _RGBA32, _R8, _R16
 * (native uint16_t) or _R32F (native float). */
typedef struct orrin_render_texture {
    int32_t id;
    uint32_t version;
    int32_t width;
    int32_t height;
    int32_t format;
    int32_t byte_count;
    const uint8_t* pixels;
} orrin_render_texture;

typedef enum orrin_fill_method {
    ORRIN_FILL_HORIZONTAL = 0, /* from the left edge */
    ORRIN_FILL_VERTICAL = 1,   /* from the bottom edge */
    ORRIN_FILL_RADIAL_360 = 2  /* clockwise from the top, round the centre */
} orrin_fill_method;

typedef enum orrin_text_alignment {
    ORRIN_TEXT_LEFT = 0,
    ORRIN_TEXT_CENTER = 1,
    ORRIN_TEXT_RIGHT = 2
} orrin_text_alignment;

/* One element of the interface: its picture (a sprite by name, or a texture by id), its text,
 * and its 2D line, drawn in that order.
 *   name          — the object's name (what orrin_press takes for a button).
 *   rect          — x, y, width, height in screen pixels after anchors, pivot and scale, before
 *                   rotation.
 *   pivot         — screen pixels: the point `rotation` turns round.
 *   rotation      — degrees, counter-clockwise on the screen.
 *   alpha         — the product of the canvas groups over the element, in (0, 1]; the colours
 *                   below carry the element's own alpha, so each part is drawn with its colour's
 *                   alpha times this.
 *   has_image     — non-zero: draw the picture. sprite is its name (NULL for a plain filled
 *                   box of `color`), or texture_id > 0 with uv_rect (x, y, width, height in
 *                   texture coordinates) the part shown. fill_amount (0..1) and fill_method say
 *                   how much of it shows (progress rings: radial).
 *   text          — NULL for none, else UTF-8 drawn in text_color at font_size pixels, aligned
 *                   in the rect, wrapping at its width when text_wraps is non-zero.
 *   line_points   — line_point_count (x, y) screen pixels of an open 2D polyline (the minimap),
 *                   line_width pixels thick, in line_color; NULL when there is none.
 * Elements come in drawing order (later ones on top). Inactive and fully transparent elements
 * and elements with nothing to draw are left out. */
typedef struct orrin_render_element {
    const char* name;
    float rect[4];
    float pivot[2];
    float rotation;
    float alpha;
    int32_t has_image;
    float color[4];
    const char* sprite;
    int32_t texture_id;
    float uv_rect[4];
    float fill_amount;
    int32_t fill_method;
    const char* text;
    float font_size;
    int32_t text_alignment;
    int32_t text_wraps;
    float text_color[4];
    const float* line_points;
    int32_t line_point_count;
    float line_width;
    float line_color[4];
} orrin_render_element;

/* The frame's picture. struct_size is sizeof(orrin_render_list) of the library that made it:
 * members past it are not there. frame counts the frames run (0 before the first). */
typedef struct orrin_render_list {
    int32_t struct_size;
    uint64_t frame;
    int32_t screen_width;
    int32_t screen_height;
    const orrin_render_camera* cameras;
    int32_t camera_count;
    const orrin_render_item* items;
    int32_t item_count;
    const orrin_render_line* lines;
    int32_t line_count;
    const orrin_render_particles* particles;
    int32_t particles_count;
    const orrin_render_label* labels;
    int32_t label_count;
    const orrin_render_mesh* meshes;
    int32_t mesh_count;
    const orrin_render_texture* textures;
    int32_t texture_count;
    const int32_t* released_meshes;
    int32_t released_mesh_count;
    const int32_t* released_textures;
    int32_t released_texture_count;
    const orrin_render_element* elements;
    int32_t element_count;
} orrin_render_list;

/* The picture of the frame last run, in *out (owned by the module, valid until the next call on
 * the same module). Call it once after each orrin_frame: the meshes and textures sent, and those
 * released, are counted from the previous call. Before the first frame, and in a scene with
 * nothing to draw, the list is empty. Returns ORRIN_ERROR_INVALID_ARGUMENT for a NULL argument
 * (one error line; *out unchanged). */
ORRIN_API int32_t orrin_render(orrin_module* module, const orrin_render_list** out);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ORRIN_ORRIN_H */
