#pragma once

#include "platform/math/Ray.h"
#include "platform/math/Vec3.h"

namespace orrin::platform {

// An infinite plane: the points p with Dot(normal, p) + distance == 0. normal is
// unit length, so distance is minus the signed distance of the origin along the
// normal (a floor at y = 1 with normal up has distance -1). The side the normal
// points to is the positive side.
struct Plane {
    Vec3 normal = Vec3::up();
    float distance = 0.0f;

    constexpr Plane() noexcept = default;
    // Through point, facing along inNormal (normalised here).
    Plane(const Vec3& inNormal, const Vec3& point) noexcept;
    // Facing along inNormal (normalised here) with the given distance term.
    Plane(const Vec3& inNormal, float inDistance) noexcept;
    // Through three points; normal = normalized(Cross(b - a, c - a)), so a = 0,
    // b = right, c = up gives a normal of forward. Collinear points give a zero
    // normal, a plane that every raycast misses.
    Plane(const Vec3& a, const Vec3& b, const Vec3& c) noexcept;

    // Signed: positive on the side the normal points to.
    constexpr float GetDistanceToPoint(const Vec3& point) const noexcept {
        return Vec3::Dot(normal, point) + distance;
    }
    // True on the positive side; points on the plane are not.
    constexpr bool GetSide(const Vec3& point) const noexcept {
        return GetDistanceToPoint(point) > 0.0f;
    }
    constexpr Vec3 ClosestPointOnPlane(const Vec3& point) const noexcept {
        return point - normal * GetDistanceToPoint(point);
    }
    // Same plane, facing the other way.
    constexpr void Flip() noexcept {
        normal = -normal;
        distance = -distance;
    }
    constexpr Plane flipped() const noexcept {
        Plane result = *this;
        result.Flip();
        return result;
    }

    // Intersects the ray with the plane (from either side). On a hit in front of
    // the origin (enter >= 0) returns true with enter the distance along the ray.
    // A ray parallel to the plane returns false with enter 0; a ray pointing away
    // returns false with enter the negative distance to the crossing behind it.
    bool Raycast(const Ray& ray, float& enter) const noexcept;
};

}  // namespace orrin::platform
