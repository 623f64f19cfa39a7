#pragma once

#include "platform/math/Mathf.h"
#include "platform/math/Vec3.h"

namespace orrin::platform {

struct Matrix4x4;

// A rotation as a unit quaternion (x, y, z vector part, w scalar part).
//
// Rotations follow our left-handed frame (x right, y up, z forward): a positive
// angle about an axis turns clockwise when seen from the tip of the axis looking
// back at the origin. So AngleAxis(90, up) turns forward into right, and AngleAxis(90, right)
// pitches forward down to -y.
//
// Functions that build quaternions return unit length ones; operator*(Quat, Vec3)
// and the comparisons assume unit length inputs.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quat identity() noexcept { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static constexpr float Dot(const Quat& a, const Quat& b) noexcept {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    // Unit length copy. A quaternion no longer than 1e-5 carries no rotation
    // worth keeping and normalises to identity rather than to noise.
    Quat normalized() const noexcept;
    void Normalize() noexcept { *this = normalized(); }

    // The opposite rotation: the conjugate of the normalised quaternion.
    static Quat Inverse(const Quat& q) noexcept;

    // Rotation of angleDegrees about axis (normalised here). A zero axis gives
    // identity.
    static Quat AngleAxis(float angleDegrees, const Vec3& axis) noexcept;
    // The inverse of AngleAxis: angleDegrees in [0, 180] and a unit axis. For
    // identity the angle is 0 and the axis is right(), so callers always get a
    // usable axis.
    void ToAngleAxis(float& angleDegrees, Vec3& axis) const noexcept;

    // Rotation from Euler angles in degrees, applied z first, then x, then y
    // (q = qy * qx * qz): roll about forward, then pitch about right, then yaw
    // about up.
    static Quat Euler(float xDegrees, float yDegrees, float zDegrees) noexcept;
    static Quat Euler(const Vec3& eulerDegrees) noexcept;
    // Reads the Euler angles back as (x, y, z) degrees, each in [0, 360), with
    // the pitch x taken from [-90, 90] (so it reads back in [0, 90] or [270, 360)).
    // Feeding the result to Euler() gives the same rotation.
    //
    // Gimbal lock: when the pitch is within about 0.001 degrees of +-90, yaw and
    // roll turn about the same axis and only their combination is known. We then
    // report x as exactly 90 or 270, put the whole turn into y and set z to 0, so
    // the answer is deterministic.
    Vec3 eulerAngles() const noexcept;

    // Smallest angle in degrees, [0, 180], that turns a into b.
    static float Angle(const Quat& a, const Quat& b) noexcept;

    // The rotation that turns forward (+z) onto `forward` and up (+y) as close to
    // `up` as possible while staying perpendicular to `forward`. Neither input
    // needs to be unit length.
    //
    // A zero `forward` gives identity. When `forward` is parallel to `up` (within
    // about 1e-5 rad) or `up` is zero, no roll can be read from `up`; we then return
    // FromToRotation(forward(), forward), the shortest turn from +z. For a camera
    // looking straight up this is a pure pitch, so its up ends up pointing to -z
    // (and to +z when looking straight down).
    static Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3::up()) noexcept;

    // Shortest rotation turning the direction of `from` onto the direction of `to`.
    // A zero input gives identity. For opposite directions any half turn would do;
    // we turn about Cross(right(), from), or Cross(up(), from) when `from` lies
    // along x, so forward -> back is a half turn about y.
    static Quat FromToRotation(const Vec3& from, const Vec3& to) noexcept;

    // Spherical interpolation along the shorter arc; t clamped to [0, 1].
    static Quat Slerp(const Quat& a, const Quat& b, float t) noexcept;
    static Quat SlerpUnclamped(const Quat& a, const Quat& b, float t) noexcept;
    // Normalised linear interpolation along the shorter arc; t clamped to [0, 1].
    // Cheaper than Slerp, but the speed is not constant across t.
    static Quat Lerp(const Quat& a, const Quat& b, float t) noexcept;
    // Turns from towards to by at most maxDegreesDelta, never past to. A negative
    // delta turns away from to.
    static Quat RotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta) noexcept;

    // The rotation held in the upper 3x3 of m. Each column is divided by its
    // length first, so scale does not leak into the rotation (translation is
    // ignored). A mirrored matrix (negative determinant) has no rotation: we negate
    // the z column first, i.e. treat it as the rotation with the z axis flipped
    // (Scale(-1, 1, 1) reads back as a half turn about y). A column no longer than
    // 1e-5 gives identity. Shear is not removed; the result is only approximate then.
    static Quat FromMatrix(const Matrix4x4& m) noexcept;
    // A pure rotation matrix (no translation, no scale) of the normalised quaternion.
    Matrix4x4 ToMatrix() const noexcept;
};

// Composition: (a * b) * v == a * (b * v), i.e. b is applied first.
constexpr Quat operator*(const Quat& a, const Quat& b) noexcept {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by the unit quaternion q.
constexpr Vec3 operator*(const Quat& q, const Vec3& v) noexcept {
    // v' = v + w t + u x t with u = (x, y, z) and t = 2 u x v: the expanded
    // q v q* without building the intermediate quaternion.
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vec3::Cross(u, t);
}

// Same rotation: q and -q describe the same turn, so the sign of the dot product
// is ignored. The 1e-6 tolerance forgives float drift from chained products.
constexpr bool operator==(const Quat& a, const Quat& b) noexcept {
    return Mathf::Abs(Quat::Dot(a, b)) > 1.0f - 1e-6f;
}
constexpr bool operator!=(const Quat& a, const Quat& b) noexcept {
    return !(a == b);
}

}  // namespace orrin::platform
