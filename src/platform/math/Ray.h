#pragma once

#include "platform/math/Vec3.h"

namespace orrin::platform {

// A half-line from origin along direction. Distances along the ray are in metres
// because the constructor normalises direction.
struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::forward();

    constexpr Ray() noexcept = default;
    // direction is normalised; a (nearly) zero direction stays zero, giving a ray
    // that only ever reaches its origin.
    Ray(const Vec3& rayOrigin, const Vec3& rayDirection) noexcept
        : origin(rayOrigin), direction(rayDirection.normalized()) {}

    constexpr Vec3 GetPoint(float distance) const noexcept { return origin + direction * distance; }
};

}  // namespace orrin::platform
