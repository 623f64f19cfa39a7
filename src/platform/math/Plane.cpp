/*
 * Builds planes in unit-normal form and solves for where a ray crosses them.
 */
#include "platform/math/Plane.h"

#include "platform/math/Mathf.h"

namespace orrin::platform {

// normal is declared before distance, so the dot product reads the already normalised member.
Plane::Plane(const Vec3& inNormal, const Vec3& point) noexcept
    : normal(inNormal.normalized()), distance(-Vec3::Dot(normal, point)) {}

// inDistance is not rescaled: (0, 2, 0) with -2 means y = 2.
Plane::Plane(const Vec3& inNormal, float inDistance) noexcept
    : normal(inNormal.normalized()), distance(inDistance) {}

Plane::Plane(const Vec3& a, const Vec3& b, const Vec3& c) noexcept
    : normal(Vec3::Cross(b - a, c - a).normalized()), distance(-Vec3::Dot(normal, a)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const noexcept {
    const float approach = Vec3::Dot(ray.direction, normal);
    // Floor y = 1, origin y = 3, looking down: height -2, approach -1, enter 2.
    const float height = -Vec3::Dot(ray.origin, normal) - distance;
    if (Mathf::Approximately(approach, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    enter = height / approach;
    return enter >= 0.0f;
}

}  // namespace orrin::platform
