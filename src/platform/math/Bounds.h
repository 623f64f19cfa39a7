#pragma once

#include "platform/math/Ray.h"
#include "platform/math/Vec3.h"

namespace orrin::platform {

// An axis-aligned box given by its center and its extents (half its size).
// All tests are inclusive: a point on a face is inside and boxes that only touch
// intersect. A box with a negative extent is empty: it contains and meets nothing.
struct Bounds {
    Vec3 center;
    Vec3 extents;

    static constexpr Bounds FromMinMax(const Vec3& min, const Vec3& max) noexcept {
        Bounds result;
        result.SetMinMax(min, max);
        return result;
    }
    static constexpr Bounds FromCenterSize(const Vec3& center, const Vec3& size) noexcept {
        return {center, size * 0.5f};
    }

    constexpr Vec3 size() const noexcept { return extents * 2.0f; }
    constexpr Vec3 min() const noexcept { return center - extents; }
    constexpr Vec3 max() const noexcept { return center + extents; }

    constexpr void SetMinMax(const Vec3& min, const Vec3& max) noexcept {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Grows the box just enough to include point.
    constexpr void Encapsulate(const Vec3& point) noexcept {
        SetMinMax(Vec3::Min(min(), point), Vec3::Max(max(), point));
    }
    // Grows the box just enough to include other.
    constexpr void Encapsulate(const Bounds& other) noexcept {
        SetMinMax(Vec3::Min(min(), other.min()), Vec3::Max(max(), other.max()));
    }
    // Grows the size by amount on every axis (each face moves out by amount / 2).
    // Negative amounts shrink it.
    constexpr void Expand(float amount) noexcept { extents += Vec3{amount, amount, amount} * 0.5f; }
    constexpr void Expand(const Vec3& amount) noexcept { extents += amount * 0.5f; }

    constexpr bool Contains(const Vec3& point) const noexcept {
        const Vec3 lo = min();
        const Vec3 hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
               point.z >= lo.z && point.z <= hi.z;
    }
    constexpr bool Intersects(const Bounds& other) const noexcept {
        const Vec3 lo = min();
        const Vec3 hi = max();
        const Vec3 otherLo = other.min();
        const Vec3 otherHi = other.max();
        return lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z && otherLo.x <= otherHi.x &&
               otherLo.y <= otherHi.y && otherLo.z <= otherHi.z && lo.x <= otherHi.x &&
               hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y && lo.z <= otherHi.z &&
               hi.z >= otherLo.z;
    }

    // True when the ray meets the box at or in front of its origin. distance (if
    // given) receives how far along the ray the box is entered, in units of the
    // ray's direction length; 0 when the origin is already inside. Left untouched
    // on a miss.
    bool IntersectRay(const Ray& ray, float* distance = nullptr) const noexcept;

    // The point of the box nearest to point; point itself when inside.
    constexpr Vec3 ClosestPoint(const Vec3& point) const noexcept {
        return Vec3::Min(Vec3::Max(point, min()), max());
    }
    // Squared distance from point to the box; 0 when inside.
    constexpr float SqrDistance(const Vec3& point) const noexcept {
        return (ClosestPoint(point) - point).sqrMagnitude();
    }
};

// Equal when center and extents each match within Vec3's 1e-5.
constexpr bool operator==(const Bounds& a, const Bounds& b) noexcept {
    return a.center == b.center && a.extents == b.extents;
}
constexpr bool operator!=(const Bounds& a, const Bounds& b) noexcept {
    return !(a == b);
}

}  // namespace orrin::platform
