#pragma once

#include <string>
#include <string_view>

#include "sim/Quat.h"
#include "sim/Vec2.h"
#include "sim/Vec3.h"

namespace orrin::sim {

// The camera information that travels with a corner frame: the intrinsics as the device fed
// them (pixels of the intrinsics' image, principal point from its top-left) and the camera's
// world pose at the moment of the frame.
struct FrameCamera {
    double fx = 0.0;
    double fy = 0.0;
    double cx = 0.0;
    double cy = 0.0;
    Vec3 position;
    Quat rotation;

    // Reads {"CameraFocalLength":{"x","y"},"CameraPrincipalPoint":{"x","y"},
    // "CameraPosition":{"x","y","z"},"CameraRotation":{"x","y","z","w",…}}; false with the
    // reason when a member is missing or not a number, or the focal lengths are not positive.
    static bool Parse(std::string_view json, FrameCamera& camera, std::string& error);
};

}  // namespace orrin::sim
