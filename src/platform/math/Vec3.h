#pragma once

#include <cmath>

namespace orrin::platform {

// A 3D vector of floats. World space is in metres and left-handed: x right, y up,
// z forward.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr Vec3 zero() noexcept { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 one() noexcept { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vec3 up() noexcept { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vec3 down() noexcept { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vec3 forward() noexcept { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vec3 back() noexcept { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vec3 right() noexcept { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 left() noexcept { return {-1.0f, 0.0f, 0.0f}; }

    constexpr float sqrMagnitude() const noexcept { return x * x + y * y + z * z; }
    float magnitude() const noexcept { return std::sqrt(sqrMagnitude()); }

    // Unit vector in the same direction; vectors no longer than 1e-5 have no
    // trustworthy direction and give zero instead of amplified noise.
    Vec3 normalized() const noexcept;
    void Normalize() noexcept { *this = normalized(); }

    static constexpr float Dot(const Vec3& a, const Vec3& b) noexcept {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // The usual component formula. In our left-handed frame it gives
    // Cross(right, up) == forward, Cross(up, forward) == right and
    // Cross(forward, right) == up.
    static constexpr Vec3 Cross(const Vec3& a, const Vec3& b) noexcept {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Component-wise product.
    static constexpr Vec3 Scale(const Vec3& a, const Vec3& b) noexcept {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr Vec3 Min(const Vec3& a, const Vec3& b) noexcept {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vec3 Max(const Vec3& a, const Vec3& b) noexcept {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    static float Distance(const Vec3& a, const Vec3& b) noexcept;
    // t is clamped to [0, 1].
    static Vec3 Lerp(const Vec3& a, const Vec3& b, float t) noexcept;
    static constexpr Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) noexcept {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }

    // The part of v along onNormal (which need not be unit length); zero when
    // onNormal is (nearly) zero.
    static Vec3 Project(const Vec3& v, const Vec3& onNormal) noexcept;
    // v with its component along planeNormal removed.
    static Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) noexcept;
    // Mirrors inDirection off the surface with the given unit normal.
    static Vec3 Reflect(const Vec3& inDirection, const Vec3& unitNormal) noexcept;
    // Steps current towards target by at most maxDistanceDelta without overshooting.
    static Vec3 MoveTowards(const Vec3& current, const Vec3& target,
                            float maxDistanceDelta) noexcept;
    // v shortened to maxLength if it is longer; shorter vectors are returned as is.
    // A negative maxLength counts as 0.
    static Vec3 ClampMagnitude(const Vec3& v, float maxLength) noexcept;

    // Unsigned angle in degrees, 0..180; 0 when either vector normalises to zero.
    static float Angle(const Vec3& from, const Vec3& to) noexcept;
    // Angle in degrees, positive when turning from `from` to `to` is a positive
    // rotation about axis (the same sense as Quat::AngleAxis), in [-180, 180].
    // Parallel and anti-parallel pairs count as positive.
    static float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) noexcept;

    constexpr Vec3& operator+=(const Vec3& o) noexcept {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(const Vec3& o) noexcept {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) noexcept {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vec3& operator/=(float s) noexcept {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
};

constexpr Vec3 operator+(const Vec3& a, const Vec3& b) noexcept {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vec3 operator-(const Vec3& a, const Vec3& b) noexcept {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vec3 operator-(const Vec3& v) noexcept {
    return {-v.x, -v.y, -v.z};
}
constexpr Vec3 operator*(const Vec3& v, float s) noexcept {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vec3 operator*(float s, const Vec3& v) noexcept {
    return {v.x * s, v.y * s, v.z * s};
}
constexpr Vec3 operator/(const Vec3& v, float s) noexcept {
    return {v.x / s, v.y / s, v.z / s};
}

// Equal when closer than 1e-5 (squared distance below 1e-10), so values that went
// through different but equivalent arithmetic still compare equal.
constexpr bool operator==(const Vec3& a, const Vec3& b) noexcept {
    return (a - b).sqrMagnitude() < 1e-10f;
}
constexpr bool operator!=(const Vec3& a, const Vec3& b) noexcept {
    return !(a == b);
}

}  // namespace orrin::platform
