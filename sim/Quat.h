#pragma once

#include "sim/Vec3.h"

namespace orrin::sim {

// A unit rotation quaternion (x, y, z, w) in the module's left-handed world.
struct Quat {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 1.0;

    Quat operator*(const Quat& other) const;
    Vec3 Rotate(Vec3 v) const;
    // The inverse rotation of a unit quaternion.
    Quat Conjugate() const;

    // About one axis by `degrees`; positive turns y into z about x, z into x about y.
    static Quat AngleAxis(double degrees, Vec3 axis);
    // The camera's orientation: roll about z first, then pitch about x (positive looks down),
    // then yaw about y (positive turns right) — the order of the module's Euler angles.
    static Quat FromYawPitchRoll(double yawDegrees, double pitchDegrees, double rollDegrees);
};

}  // namespace orrin::sim
