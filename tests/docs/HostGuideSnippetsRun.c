/* The host guide's snippets as one host: a whole hand capture from orrin_create to "closeRoom",
 * the phone played by fixed AR data. A step of the guide that no longer holds fails here. */
#define _POSIX_C_SOURCE 200809L

#include <stdio.h>
#include <stdlib.h>

#include "buttons.c"
#include "config.c"
#include "desktop.c"
#include "draw.c"
#include "first_message.c"
#include "frame_loop.c"
#include "help.c"
#include "host_app.c"
#include "lifecycle.c"
#include "right_handed.c"
#include "room.c"
#include "sensor.c"
#include "snapshot.c"
#include "start.c"
#include "status.c"
#include "texts.c"

/* Plays a phone against the guide's snippets in one process, including them as source so that
   their functions are called directly. main starts the module, opens the AR capture and then moves
   a simulated camera and presses buttons until a room arrives. The phone struct carries the state
   between steps: run_frames gives the app its turn before each frame, and aim_at_floor and press
   both advance time through run_frames. The order of calls matters, because each step relies on
   the capture step the earlier ones reached. Failed checks are counted rather than fatal, and the
   count decides the exit code. */
static const char kTexts[] = "{\"ar_exit_confirm_message\":\"Leave the capture?\"}";
static const float kFloorY = -1.2f;
static int failures = 0;

static void expect(int condition, const char* what) {
    if (!condition) {
        fprintf(stderr, "host guide run: FAILED: %s\n", what);
        ++failures;
    }
}

typedef struct phone {
    orrin_module* module;
    host_app* app;
    ar_frame_input frame;
    int frames;
    orrin_plane floor;
    int floor_reported;
    /* Name of the help last closed, empty while none shows, so the same help is closed again if it
       comes back later. */
    char answered_help[32];
} phone;

/* The app's turn between two frames: texts waiting for a capture scene, help the user closes. */
static void app_turn(phone* p) {
    /* While the module answers ORRIN_ERROR_NOT_FOUND the keys are kept and the texts are offered
       again on the next turn. Any other result frees the keys and ends the offers. */
    if (p->app->wanted_keys != NULL && deliver_texts(p->module, kTexts) != ORRIN_ERROR_NOT_FOUND) {
        free(p->app->wanted_keys);
        p->app->wanted_keys = NULL;
    }
    /* The user closes each help at once; a request stays in the snapshot, so it is answered
     * once. */
    char help[32];
    if (!host_help_to_show(p->module, help, sizeof help)) {
        p->answered_help[0] = '\0';
    } else if (strcmp(help, p->answered_help) != 0) {
        expect(report_help_closed(p->module) == ORRIN_OK, "the help closes");
        strcpy(p->answered_help, help);
    }
}

static void run_frames(phone* p, int count) {
    /* Once the room has been received no further frame runs, whatever count is left. */
    for (int i = 0; i < count && !p->app->room_received; ++i) {
        app_turn(p);
        /* The frame struct is reused, so the count is reset each time. The floor is then announced
           in the first frame only, not as a new plane in every frame. */
        p->frame.added_count = 0;
        if (!p->floor_reported) {
            p->frame.added = &p->floor;
            p->frame.added_count = 1;
            p->floor_reported = 1;
        }
        expect(run_ar_frame(p->module, &p->frame, 1.0f / 60.0f) == ORRIN_OK, "a frame runs");
        /* The camera intrinsics count as changed for one frame only; main sets the flag once
           before the first. */
        p->frame.intrinsics_changed = 0;
        ++p->frames;
    }
}

/* A right-handed framework's camera at (x, 0, z) looking straight down at the floor. */
static void aim_at_floor(phone* p, float x, float z) {
    /* A quarter turn down about x points the camera's -z axis at the floor. The position takes -z
       because the conversion flips that axis: corner (1, 3) is passed as (1, 0, -3). */
    const orrin_pose framework = {{x, 0.0f, -z}, {-0.70710678f, 0.0f, 0.0f, 0.70710678f}};
    p->frame.camera = camera_from_right_handed(framework);
    run_frames(p, 2);
}

static void press(phone* p, const char* name) {
    expect(press_module_button(p->module, name), name);
    /* Ten frames let the module act on the press before the caller checks the result. */
    run_frames(p, 10);
}

static void find_button(const char* name, void* user) {
    if (strcmp(name, "CornerFirstUseCloseButton") == 0) {
        *(int*)user = 1;
    }
}

/* Ends a capture that ran in a directory of its own and leaves nothing of it behind. */
static void end_capture_in(orrin_module* module, const char* data_dir, host_app* app) {
    end_capture(module);
    char prefs_path[80];
    snprintf(prefs_path, sizeof prefs_path, "%s/orrin_prefs.json", data_dir);
    remove(prefs_path);
    remove(data_dir);
    free(app->wanted_keys);
    free(app->room);
}

/* The sensor capture as §14 drives it: four corners aimed at by the host's poses, a duplicate
 * undone by the host's verdict, then done. */
static void run_sensor_capture(void) {
    char data_dir[] = "/tmp/orrin-host-guide-sensor-XXXXXX";
    if (mkdtemp(data_dir) == NULL) {
        expect(0, "a directory for the sensor capture");
        return;
    }
    host_app app = {NULL, NULL, 0};
    const orrin_host host = host_app_callbacks(&app);
    orrin_module* module = start_capture_module(&host, data_dir, NULL, 2400, 1080, 0);
    expect(module != NULL, "the module starts for the sensor capture");
    if (module == NULL) {
        return;
    }
    expect(open_sensor_capture(module) == ORRIN_OK, "the sensor capture opens");
    expect(deliver_texts(module, kTexts) == ORRIN_OK, "the sensor capture takes its texts");
    expect(send_sensor_lens(module, 1000.0f) == ORRIN_OK, "the lens");
    /* The screen's centre on the floor 1.6 m below: at (sin yaw, cos yaw) * 1.6 / tan pitch. */
    const float aims[][2] = {{45.0f, -45.0f}, {45.0f, 45.0f}, {30.0f, 45.0f}, {30.0f, -45.0f}};
    for (size_t i = 0; i < sizeof aims / sizeof aims[0]; ++i) {
        expect(send_sensor_pose(module, 1.6f, aims[i][0], aims[i][1], 0.0f) == ORRIN_OK, "a pose");
        expect(orrin_frame(module, 1.0f / 60.0f) == ORRIN_OK, "a sensor frame");
        expect(press_module_button(module, "AddCornerButton"), "AddCornerButton");
        expect(send_sensor_verdict(module, 0) == ORRIN_OK, "a corner accepted");
    }
    expect(press_module_button(module, "AddCornerButton"), "a fifth corner, on the fourth");
    expect(send_sensor_verdict(module, 6) == ORRIN_OK, "the duplicate undone");
    for (int i = 0; i < 30; ++i) {
        orrin_frame(module, 1.0f / 60.0f); /* the done button fades in */
    }
    expect(press_module_button(module, "DoneButton"), "DoneButton");
    expect(app.room_received && strstr(app.room, "\"ListCorners\":[{") != NULL,
           "the sensor capture's room");
    end_capture_in(module, data_dir, &app);
}

/* A desktop run as §15 has it: nothing fed but the mouse; four clicks on the floor, a fifth
 * 70 pixels (about 0.1 m) beside the first closes the room. */
static void run_desktop_capture(void) {
    char data_dir[] = "/tmp/orrin-host-guide-desktop-XXXXXX";
    if (mkdtemp(data_dir) == NULL) {
        expect(0, "a directory for the desktop capture");
        return;
    }
    host_app app = {NULL, NULL, 0};
    const orrin_host host = host_app_callbacks(&app);
    orrin_module* module = start_desktop_module(&host, data_dir, 1080, 1920);
    expect(module != NULL, "the module starts on a desktop");
    if (module == NULL) {
        return;
    }
    expect(open_ar_capture(module) == ORRIN_OK, "the desktop capture opens");
    for (int i = 0; i < 2; ++i) {
        expect(run_desktop_frame(module, 1920, 540, 960, 0, 0, 0, 1.0f / 60.0f) == ORRIN_OK,
               "a desktop frame");
    }
    expect(strcmp(capture_step(module), "Corners") == 0, "the module's floor starts the corners");
    press_module_button(module, "CornerFirstUseCloseButton");
    const float clicks[][2] = {{340, 800}, {740, 800}, {740, 1300}, {340, 1300}, {410, 800}};
    for (size_t i = 0; i < sizeof clicks / sizeof clicks[0]; ++i) {
        expect(run_desktop_frame(module, 1920, clicks[i][0], clicks[i][1], 1, 0, 1, 1.0f / 60.0f) ==
                   ORRIN_OK,
               "a click on the floor");
        for (int frame = 0; frame < 10; ++frame) {
            run_desktop_frame(module, 1920, clicks[i][0], clicks[i][1], 0, 0, 0, 1.0f / 60.0f);
        }
    }
    expect(strcmp(capture_step(module), "Height") == 0, "a click beside the first corner closes");
    end_capture_in(module, data_dir, &app);
}

int main(void) {
    char data_dir[] = "/tmp/orrin-host-guide-XXXXXX";
    if (mkdtemp(data_dir) == NULL) {
        return EXIT_FAILURE;
    }
    host_app app = {NULL, NULL, 0};
    const orrin_host host = host_app_callbacks(&app);
    phone p = {0};
    p.app = &app;
    p.module = start_capture_module(&host, data_dir, NULL, 1080, 1920, 0);
    expect(p.module != NULL, "the module starts");
    if (p.module == NULL) {
        return EXIT_FAILURE;
    }
    expect(app.wanted_keys != NULL, "onOrrinLoaded during orrin_create");
    expect(deliver_texts(p.module, kTexts) == ORRIN_ERROR_NOT_FOUND, "no texts in the first scene");
    expect(open_ar_capture(p.module) == ORRIN_OK, "the AR capture opens");
    expect(send_session_config(p.module, 0, 0, 0, 0) == ORRIN_OK, "the session configuration");

    const float boundary[] = {-2.0f, 2.0f, 2.0f, 2.0f, 2.0f, -2.0f, -2.0f, -2.0f};
    float converted[8];
    orrin_plane floor = {{0, 1},
                         {{2.0f, kFloorY, -2.0f}, {0, 0, 0, 1}},
                         {4.0f, 4.0f},
                         ORRIN_PLANE_ALIGNMENT_HORIZONTAL_UP,
                         ORRIN_PLANE_CLASSIFICATION_FLOOR,
                         boundary,
                         4,
                         {0, 0}};
    p.floor = plane_from_right_handed(floor, converted);
    p.frame.tracking_state = ORRIN_TRACKING_TRACKING;
    p.frame.intrinsics_changed = 1;
    p.frame.fx = p.frame.fy = 1450.0f;
    p.frame.cx = 720.0f;
    p.frame.cy = 960.0f;
    p.frame.image_width = 1440;
    p.frame.image_height = 1920;
    p.frame.has_brightness = 1;
    p.frame.brightness = 0.5f;
    aim_at_floor(&p, 2.0f, 2.0f);
    run_frames(&p, 60);
    expect(strcmp(capture_step(p.module), "Corners") == 0, "the floor starts the corners");
    expect(app.wanted_keys == NULL, "the texts were taken");
    const draw_counts first = draw_frame(p.module);
    expect(first.uploads > 0 && first.draws > 0, "the corner step has a picture to draw");
    run_frames(&p, 1);
    expect(draw_frame(p.module).uploads == 0, "a still frame sends no mesh again");

    int introduction = 0;
    for_each_button(p.module, find_button, &introduction);
    expect(introduction, "the first capture shows its introduction");
    press(&p, "CornerFirstUseCloseButton");

    const float corners[][2] = {{1, 1}, {3, 1}, {3, 3}, {1, 3}, {1.1f, 1}};
    for (size_t i = 0; i < sizeof corners / sizeof corners[0]; ++i) {
        aim_at_floor(&p, corners[i][0], corners[i][1]);
        expect(i == 4 || aim_is_green(p.module), "the aim is green on the square's corners");
        press(&p, "AddCornerButton");
    }
    expect(strcmp(capture_step(p.module), "Height") == 0, "a corner on the first closes the room");

    press(&p, "HeightFirstUseCloseButton");
    /* The framework's camera looks along its -z: in the module's world, at the wall at z = 3. */
    const orrin_pose wall_top = {{2.0f, kFloorY + 2.5f, -2.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    p.frame.camera = camera_from_right_handed(wall_top);
    run_frames(&p, 10);
    press(&p, "SetHeightButton");
    expect(strcmp(capture_step(p.module), "Windoors") == 0, "the height is set");

    expect(leave_ar_capture(p.module) == ORRIN_OK, "the back button ends the capture");
    expect(app.room_received && strstr(app.room, "\"ListCorners\":[{") != NULL, "a room");
    expect(leave_ar_capture(p.module) == ORRIN_OK, "a second back press is harmless");

    char room_path[64];
    char temporary_path[64];
    snprintf(room_path, sizeof room_path, "%s/room.json", data_dir);
    snprintf(temporary_path, sizeof temporary_path, "%s/room.json.part", data_dir);
    expect(store_room(app.room, room_path, temporary_path), "the room is stored");
    expect(!store_room("", room_path, temporary_path), "no room is no file");
    end_capture(p.module);

    char prefs_path[64];
    snprintf(prefs_path, sizeof prefs_path, "%s/orrin_prefs.json", data_dir);
    remove(room_path);
    remove(prefs_path);
    remove(data_dir);

    free(app.wanted_keys);
    free(app.room);
    run_sensor_capture();
    run_desktop_capture();
    if (failures == 0) {
        printf("host guide run: a room in %d frames (%s)\n", p.frames, status_text(ORRIN_OK));
    }
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
