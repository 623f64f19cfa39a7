/* A right-handed framework (y up, x right, z towards the viewer, camera looking along -z):
 * poses and plane boundaries are mirrored in z on their way in. */
#include <orrin/orrin.h>
#include <string.h>

orrin_pose camera_from_right_handed(orrin_pose framework_pose) {
    return orrin_pose_from_right_handed(framework_pose); /* the camera then looks along +z */
}

/* `boundary` receives the converted points (2 floats each) and must stay valid until the
 * orrin_ar_planes_changed call that takes the plane has returned. */
orrin_plane plane_from_right_handed(orrin_plane plane, float* boundary) {
    plane.pose = orrin_pose_from_right_handed(plane.pose);
    if (plane.boundary != NULL && plane.boundary_count > 0) {
        memcpy(boundary, plane.boundary, sizeof(float) * 2 * (size_t)plane.boundary_count);
        orrin_boundary_from_right_handed(boundary, plane.boundary_count);
        plane.boundary = boundary;
    }
    return plane;
}
