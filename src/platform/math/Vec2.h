#pragma once

#include <cmath>

namespace orrin::platform {

// A 2D vector of floats (screen points, texture coordinates, plane-local offsets).
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    static constexpr Vec2 zero() noexcept { return {0.0f, 0.0f}; }
    static constexpr Vec2 one() noexcept { return {1.0f, 1.0f}; }

    constexpr float sqrMagnitude() const noexcept { return x * x + y * y; }
    float magnitude() const noexcept { return std::sqrt(sqrMagnitude()); }

    // Unit vector in the same direction; vectors no longer than 1e-5 have no
    // trustworthy direction and give zero instead of amplified noise.
    Vec2 normalized() const noexcept;
    void Normalize() noexcept { *this = normalized(); }

    static constexpr float Dot(const Vec2& a, const Vec2& b) noexcept {
        return a.x * b.x + a.y * b.y;
    }
    static float Distance(const Vec2& a, const Vec2& b) noexcept;
    // t is clamped to [0, 1].
    static Vec2 Lerp(const Vec2& a, const Vec2& b, float t) noexcept;
    static constexpr Vec2 LerpUnclamped(const Vec2& a, const Vec2& b, float t) noexcept {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Unsigned angle in degrees, 0..180; 0 when either vector normalises to zero.
    static float Angle(const Vec2& from, const Vec2& to) noexcept;

    constexpr Vec2& operator+=(const Vec2& o) noexcept {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(const Vec2& o) noexcept {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) noexcept {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vec2& operator/=(float s) noexcept {
        x /= s;
        y /= s;
        return *this;
    }
};

constexpr Vec2 operator+(const Vec2& a, const Vec2& b) noexcept {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vec2 operator-(const Vec2& a, const Vec2& b) noexcept {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vec2 operator-(const Vec2& v) noexcept {
    return {-v.x, -v.y};
}
constexpr Vec2 operator*(const Vec2& v, float s) noexcept {
    return {v.x * s, v.y * s};
}
constexpr Vec2 operator*(float s, const Vec2& v) noexcept {
    return {v.x * s, v.y * s};
}
constexpr Vec2 operator/(const Vec2& v, float s) noexcept {
    return {v.x / s, v.y / s};
}

// Equal when closer than 1e-5 (squared distance below 1e-10), so values that went
// through different but equivalent arithmetic still compare equal.
constexpr bool operator==(const Vec2& a, const Vec2& b) noexcept {
    return (a - b).sqrMagnitude() < 1e-10f;
}
constexpr bool operator!=(const Vec2& a, const Vec2& b) noexcept {
    return !(a == b);
}

}  // namespace orrin::platform
