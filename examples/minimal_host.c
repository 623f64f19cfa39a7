/* minimal_host.c — the smallest complete host of the Orrin module, in plain C11.
 *
 * It plays the host app, its AR framework and its user at once, and captures a 4 m by 3 m
 * rectangular room without noise: the phone is held 1.4 m above the floor, looks straight down
 * at each corner in turn and the user taps the corner button; back at the first corner the user
 * closes the room, holds the phone up at ceiling height to set the room height, and leaves
 * through the exit button. The module then hands the room to the host ("closeRoom").
 *
 *   minimal_host DATA_DIR     DATA_DIR: an existing directory the module keeps its files in
 *
 * Exit status 0 when the room handed over has the rectangle's four corners; 1 otherwise, with a
 * line on standard error saying why. Time passes only through orrin_frame, by a fixed step, so
 * every run is the same.
 */
#include <orrin/orrin.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define FRAME_SECONDS (1.0f / 60.0f)
#define EYE_HEIGHT 1.4f  /* the tracked world's origin is where the phone started */
#define ROOM_HEIGHT 2.5f /* metres from floor to ceiling */

/* The room's corners on the floor, in the tracked world (x right, z forward), in the order the
 * user marks them. */
static const float kCorners[4][2] = {{-1.0f, 1.0f}, {3.0f, 1.0f}, {3.0f, 4.0f}, {-1.0f, 4.0f}};

/* What the host has heard from the module. */
typedef struct host_state {
    int translations_asked; /* an "onOrrinLoaded" waits for its answer */
    char* room;             /* the JSON of "closeRoom", once it came */
    int error_lines;        /* the module's error log lines: each one is a host fault */
} host_state;

/* Host calls arrive during a call into the module, which must not be re-entered: the host
 * notes what it has to do and does it on its next turn. */
static void on_call(void* user, const char* method, const orrin_value* args, int32_t argc) {
    host_state* host = user;
    if (strcmp(method, "onOrrinLoaded") == 0) {
        host->translations_asked = 1;
    } else if (strcmp(method, "closeRoom") == 0 && argc == 1 &&
               args[0].kind == ORRIN_VALUE_STRING && host->room == NULL) {
        size_t size = strlen(args[0].string) + 1;
        host->room = malloc(size);
        if (host->room != NULL) {
            memcpy(host->room, args[0].string, size);
        }
    }
}

static void on_log(void* user, int32_t level, const char* line) {
    host_state* host = user;
    if (level == ORRIN_LOG_ERROR) {
        host->error_lines++;
        fprintf(stderr, "minimal_host: module error: %s\n", line);
    }
}

static int fail(const char* why) {
    fprintf(stderr, "minimal_host: %s\n", why);
    return 1;
}

/* The phone at its starting height looking straight down (a quarter turn about x), so the
 * screen centre aims at the floor point (x, z). */
static orrin_pose looking_down_at(float x, float z) {
    orrin_pose pose = {{x, 0.0f, z}, {0.70710678f, 0.0f, 0.0f, 0.70710678f}};
    return pose;
}

/* The phone held level at `height` above the floor, looking along +z. */
static orrin_pose held_up_at(float x, float height, float z) {
    orrin_pose pose = {{x, height - EYE_HEIGHT, z}, {0.0f, 0.0f, 0.0f, 1.0f}};
    return pose;
}

/* The host's answer to "onOrrinLoaded", whose one argument is a JSON array of the translation
 * keys wanted: their texts, as one JSON object of key to text. A real host sends its own texts
 * for every key; keys without a text keep the key. The capture scene takes them at
 * "CaptureProcessManager". */
static int send_translations(orrin_module* module) {
    const char* texts =
        "{\"ar_instructions_ready_to_go\":\"Aim at a corner of the room and add it\"}";
    if (orrin_send_message(module, "CaptureProcessManager", "OnTranslationsReady", texts) !=
        ORRIN_OK) {
        return fail("the translations were not taken");
    }
    return 0;
}

/* `count` frames with the phone at `camera`: each frame the AR framework reports what it tracks,
 * the module runs, then the host does what the module asked of it. */
static int frames(orrin_module* module, host_state* host, const orrin_pose* camera, int count) {
    for (int i = 0; i < count; ++i) {
        if (orrin_ar_tracking_state(module, ORRIN_TRACKING_TRACKING) != ORRIN_OK ||
            orrin_ar_intrinsics(module, 1450.0f, 1450.0f, 720.0f, 960.0f, 1440, 1920) != ORRIN_OK ||
            orrin_ar_camera(module, camera) != ORRIN_OK) {
            return fail("the module refused the AR feed");
        }
        if (orrin_frame(module, FRAME_SECONDS) != ORRIN_OK) {
            return fail("a frame was refused");
        }
        if (host->translations_asked) {
            host->translations_asked = 0;
            if (send_translations(module)) {
                return 1;
            }
        }
    }
    return 0;
}

/* Taps the named control; the step's name says what the tap is for when it fails. */
static int press(orrin_module* module, const char* control, const char* step) {
    if (orrin_press(module, control) != ORRIN_OK) {
        fprintf(stderr, "minimal_host: could not press %s to %s\n", control, step);
        return 1;
    }
    return 0;
}

/* Active interface objects are listed by "ui" inspection; a first-use popup is shown on the
 * first capture with a data directory and closed with its close control. */
static int close_popup_if_shown(orrin_module* module, const char* close_control) {
    const char* ui = NULL;
    char name[96];
    snprintf(name, sizeof name, "\"name\":\"%s\"", close_control);
    if (orrin_inspect(module, "ui", &ui) != ORRIN_OK) {
        return fail("no \"ui\" inspection");
    }
    return strstr(ui, name) != NULL ? press(module, close_control, "close its popup") : 0;
}

static int capture_state_is(orrin_module* module, const char* state) {
    const char* capture = NULL;
    char expected[64];
    snprintf(expected, sizeof expected, "{\"state\":\"%s\"", state);
    return orrin_inspect(module, "capture", &capture) == ORRIN_OK &&
           strncmp(capture, expected, strlen(expected)) == 0;
}

static int within_a_centimetre(float a, float b) {
    return a - b < 0.01f && b - a < 0.01f;
}

/* The room has each corner of the rectangle, in order, within a centimetre. */
static int check_room(const char* room) {
    const char* at = room;
    for (int i = 0; i < 4; ++i) {
        float x = 0.0f, y = 0.0f, z = 0.0f;
        at = strstr(at, "\"Position\":");
        if (at == NULL ||
            sscanf(at, "\"Position\":{\"x\":%f,\"y\":%f,\"z\":%f}", &x, &y, &z) != 3) {
            return fail("the room has fewer than 4 corners");
        }
        if (!within_a_centimetre(x, kCorners[i][0]) || !within_a_centimetre(z, kCorners[i][1])) {
            return fail("a corner of the room is not where it was marked");
        }
        at += strlen("\"Position\":");
    }
    return strstr(at, "\"Position\":") != NULL ? fail("the room has more than 4 corners") : 0;
}

/* The capture itself: each step as the user carries it out. */
static int capture_room(orrin_module* module, host_state* host) {
    orrin_pose camera = looking_down_at(1.0f, 2.5f);

    /* The host's first message opens the AR capture. */
    if (orrin_send_message(module, "BootstrapScene", "OnNativeMessageReceived", "{\"Type\":100}") !=
        ORRIN_OK) {
        return fail("the AR capture did not open");
    }
    if (frames(module, host, &camera, 30)) {
        return 1;
    }

    /* The AR framework finds the floor: one level plane covering the room. */
    orrin_plane floor = {0};
    floor.id.low = 1;
    floor.pose = (orrin_pose){{1.0f, -EYE_HEIGHT, 2.5f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    floor.size[0] = 6.0f;
    floor.size[1] = 5.0f;
    floor.alignment = ORRIN_PLANE_ALIGNMENT_HORIZONTAL_UP;
    floor.classification = ORRIN_PLANE_CLASSIFICATION_FLOOR;
    if (orrin_ar_planes_changed(module, &floor, 1, NULL, 0, NULL, 0) != ORRIN_OK) {
        return fail("the floor plane was refused");
    }
    if (frames(module, host, &camera, 60) ||
        close_popup_if_shown(module, "CornerFirstUseCloseButton") ||
        frames(module, host, &camera, 30)) {
        return 1;
    }
    if (!capture_state_is(module, "Corners")) {
        return fail("the capture did not start on the floor");
    }

    /* Each corner: aim at it, hold still a moment, tap. Then the first corner again closes the
     * room. */
    for (int i = 0; i <= 4; ++i) {
        camera = looking_down_at(kCorners[i % 4][0], kCorners[i % 4][1]);
        if (frames(module, host, &camera, 20) ||
            press(module, i < 4 ? "AddCornerButton" : "CloseRoomButton",
                  i < 4 ? "mark a corner" : "close the room") ||
            frames(module, host, &camera, 10)) {
            return 1;
        }
    }
    if (!capture_state_is(module, "Height")) {
        return fail("the room did not close");
    }

    /* The height: the phone held up to the ceiling. */
    camera = held_up_at(1.0f, ROOM_HEIGHT, 2.5f);
    if (frames(module, host, &camera, 60) ||
        close_popup_if_shown(module, "HeightFirstUseCloseButton") ||
        frames(module, host, &camera, 30) || press(module, "SetHeightButton", "set the height") ||
        frames(module, host, &camera, 10)) {
        return 1;
    }
    if (!capture_state_is(module, "Windoors")) {
        return fail("the height was not taken");
    }

    /* Leaving hands the room over. */
    if (press(module, "ExitButton", "leave") || frames(module, host, &camera, 1)) {
        return 1;
    }
    return host->room != NULL ? check_room(host->room) : fail("no room was handed over");
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: minimal_host DATA_DIR\n");
        return 1;
    }
    if (orrin_api_version() != ORRIN_API_VERSION) {
        return fail("the library was built for another version of orrin.h");
    }

    host_state host = {0, NULL, 0};
    orrin_host callbacks = ORRIN_HOST_INIT;
    callbacks.user = &host;
    callbacks.call = on_call;
    callbacks.log = on_log;
    orrin_options options = ORRIN_OPTIONS_INIT;
    options.data_dir = argv[1];
    options.screen_width = 1080;
    options.screen_height = 1920;
    options.has_random_seed = 1; /* the same identifiers every run */
    options.random_seed = 1;
    options.deterministic_file_work = 1; /* file writes finish within their frame */

    orrin_module* module = orrin_create(&options, &callbacks);
    if (module == NULL) {
        return fail("the module did not start (is the data directory there?)");
    }
    /* The first scene asks for translations too, but only the capture takes them; it asks
     * again when it opens. */
    host.translations_asked = 0;

    int failed = capture_room(module, &host);
    orrin_destroy(module);
    if (!failed && host.error_lines > 0) {
        failed = fail("the module logged errors");
    }
    free(host.room);
    if (!failed) {
        printf("minimal_host: the room came back with its 4 corners\n");
    }
    return failed ? 1 : 0;
}
