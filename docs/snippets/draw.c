/* Drawing the module: after each frame, take the new and changed meshes and textures, let go of
 * the released ones, then draw each camera's part and the interface on top. The renderer calls
 * (upload, release, draw) are the host's own; here they only count what a frame asks of them. */
#include <orrin/orrin.h>
#include <stddef.h>

typedef struct draw_counts {
    int uploads;  /* meshes and textures taken this frame */
    int releases; /* ids let go */
    int draws;    /* items, lines, particle bursts and labels drawn */
    int elements; /* interface elements drawn */
} draw_counts;

draw_counts draw_frame(orrin_module* module) {
    draw_counts counts = {0, 0, 0, 0};
    const orrin_render_list* list = NULL;
    if (orrin_render(module, &list) != ORRIN_OK) {
        return counts;
    }
    /* Upload once: list->meshes[i].id is the key the items draw by. */
    counts.uploads = list->mesh_count + list->texture_count;
    counts.releases = list->released_mesh_count + list->released_texture_count;
    for (int32_t c = 0; c < list->camera_count; ++c) {
        const orrin_render_camera* camera = &list->cameras[c];
        /* A host sets its viewport to camera->viewport, draws the camera picture into
         * camera->background when camera->has_background, then draws with
         * projection * view * item.world in the order of material.render_queue. */
        counts.draws +=
            camera->item_count + camera->line_count + camera->particles_count + camera->label_count;
    }
    /* The interface last, in list order: later elements on top. */
    counts.elements = list->element_count;
    return counts;
}
