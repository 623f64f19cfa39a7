/* One display frame: what the AR framework gave since the last one, in the module's left-handed
 * world (see right_handed.c), then the frame. A refused feed call changed nothing and wrote one
 * error line; the frame still runs. */
#include <orrin/orrin.h>

typedef struct ar_frame_input {
    int32_t tracking_state; /* orrin_tracking_state */
    orrin_pose camera;      /* the camera's world pose; it looks along its local +z */
    int intrinsics_changed; /* the five values below are new */
    float fx, fy, cx, cy;
    int32_t image_width, image_height;
    const orrin_plane* added;
    int32_t added_count;
    const orrin_plane* updated;
    int32_t updated_count;
    const orrin_trackable_id* removed;
    int32_t removed_count;
    int has_brightness;
    float brightness;             /* 0 (dark) to 1 (bright) */
    const orrin_image* cpu_image; /* NULL: no CPU image this frame */
} ar_frame_input;

int32_t run_ar_frame(orrin_module* module, const ar_frame_input* in, float delta_seconds) {
    orrin_ar_tracking_state(module, in->tracking_state);
    orrin_ar_camera(module, &in->camera); /* before the planes: the floor test uses its height */
    if (in->intrinsics_changed) {
        orrin_ar_intrinsics(module, in->fx, in->fy, in->cx, in->cy, in->image_width,
                            in->image_height);
    }
    if (in->added_count > 0 || in->updated_count > 0 || in->removed_count > 0) {
        orrin_ar_planes_changed(module, in->added, in->added_count, in->updated, in->updated_count,
                                in->removed, in->removed_count);
    }
    /* Ask before feeding: the image is converted and sent only when the module will use it. */
    const int wants_image = (orrin_ar_wanted(module) & ORRIN_WANT_CPU_IMAGE) != 0;
    const orrin_camera_frame frame = {in->has_brightness, in->brightness,
                                      wants_image ? in->cpu_image : (const orrin_image*)0};
    orrin_ar_camera_frame(module, &frame);
    /* Touches (orrin_touch) as they came, then the frame itself. */
    return orrin_frame(module, delta_seconds);
}
