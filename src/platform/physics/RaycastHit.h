#pragma once

#include "platform/math/Vec3.h"

namespace orrin::platform {

class Collider;
class SceneObject;

// What a raycast met. Valid for the frame it was cast in: the collider is a plain pointer, so
// keep a Ref to it (or to its object) if it has to last longer.
struct RaycastHit {
    Vec3 point;             // world position of the hit
    Vec3 normal;            // unit surface normal at the hit, facing the ray's side
    float distance = 0.0f;  // metres from the ray's origin
    Collider* collider = nullptr;

    // The object carrying the collider; nullptr for an empty hit.
    SceneObject* gameObject() const;
};

}  // namespace orrin::platform
