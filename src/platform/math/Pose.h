#pragma once

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace orrin::platform {

// A rigid transform: where something is and which way it faces, in world space.
struct Pose {
    Vec3 position;
    Quat rotation;

    // Zero position, identity rotation. Across the module this value means "no
    // aim": a pose that has not been provided or could not be computed.
    static constexpr Pose identity() noexcept { return {}; }

    // True for the "no aim" pose: position exactly zero and rotation the identity
    // turn (within Quat's equality tolerance, either sign). The position test is
    // exact on purpose, so a real pose merely near the origin is never mistaken for
    // a missing one. The flip side: a tracked pose sitting exactly at the origin
    // with no turn is indistinguishable from "no aim".
    constexpr bool IsIdentity() const noexcept {
        return position.x == 0.0f && position.y == 0.0f && position.z == 0.0f &&
               rotation == Quat::identity();
    }

    // The pose's local axes in world space.
    constexpr Vec3 forward() const noexcept { return rotation * Vec3::forward(); }
    constexpr Vec3 up() const noexcept { return rotation * Vec3::up(); }
    constexpr Vec3 right() const noexcept { return rotation * Vec3::right(); }
};

// Same position (within Vec3's 1e-5) and same rotation (within Quat's tolerance).
constexpr bool operator==(const Pose& a, const Pose& b) noexcept {
    return a.position == b.position && a.rotation == b.rotation;
}
constexpr bool operator!=(const Pose& a, const Pose& b) noexcept {
    return !(a == b);
}

}  // namespace orrin::platform
