#pragma once

#include "platform/math/Vec3.h"

namespace orrin {

// A pose given by Euler angles, the form hosts read most easily.
struct SpacePosition {
    platform::Vec3 Position;  // world space, metres
    platform::Vec3 Rotation;  // world Euler angles (x, y, z) in degrees, each in [0, 360)
};

}  // namespace orrin
