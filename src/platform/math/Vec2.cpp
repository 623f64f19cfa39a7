#include "platform/math/Vec2.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace orrin::platform {

Vec2 Vec2::normalized() const noexcept {
    const float length = magnitude();
    if (length > 1e-5f) {
        return *this / length;
    }
    return zero();
}

float Vec2::Distance(const Vec2& a, const Vec2& b) noexcept {
    return (a - b).magnitude();
}

Vec2 Vec2::Lerp(const Vec2& a, const Vec2& b, float t) noexcept {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

float Vec2::Angle(const Vec2& from, const Vec2& to) noexcept {
    if (from.magnitude() <= 1e-5f || to.magnitude() <= 1e-5f) {
        return 0.0f;
    }
    // atan2 of cross and dot stays accurate for nearly parallel vectors, where
    // acos of the normalised dot product loses most of its digits.
    const float cross = from.x * to.y - from.y * to.x;
    return std::atan2(std::fabs(cross), Dot(from, to)) * Mathf::kRad2Deg;
}

}  // namespace orrin::platform
