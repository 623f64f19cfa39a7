#include "sim/Quat.h"

#include <cmath>
#include <numbers>

namespace orrin::sim {

// The product applies o first and this rotation second, so swapping the factors changes the
// result.
Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::Rotate(Vec3 v) const {
    // v + 2w(q × v) + 2 q × (q × v), with q the vector part.
    const Vec3 q{x, y, z};
    const Vec3 t{2.0 * (q.y * v.z - q.z * v.y), 2.0 * (q.z * v.x - q.x * v.z),
                 2.0 * (q.x * v.y - q.y * v.x)};
    return {v.x + w * t.x + (q.y * t.z - q.z * t.y), v.y + w * t.y + (q.z * t.x - q.x * t.z),
            v.z + w * t.z + (q.x * t.y - q.y * t.x)};
}

Quat Quat::Conjugate() const {
    return {-x, -y, -z, w};
}

Quat Quat::AngleAxis(double degrees, Vec3 axis) {
    // A quaternion holds half the angle: 90 degrees gives pi / 4.
    const double half = degrees * std::numbers::pi / 360.0;
    const double length = axis.Length();
    // A zero or NaN length yields the identity; other axes need not be unit length.
    if (!(length > 0.0)) {
        return {};
    }
    const double s = std::sin(half) / length;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::FromYawPitchRoll(double yawDegrees, double pitchDegrees, double rollDegrees) {
    return AngleAxis(yawDegrees, {0, 1, 0}) * AngleAxis(pitchDegrees, {1, 0, 0}) *
           AngleAxis(rollDegrees, {0, 0, 1});
}

}  // namespace orrin::sim
