#pragma once

#include "platform/math/Vec2.h"
#include "platform/physics/Collider.h"

namespace orrin::platform {

// A flat rectangle in its object's local XZ plane, centred on the object's origin: local x in
// [-size.x / 2, size.x / 2] and local z in [-size.y / 2, size.y / 2], facing local up. Rays hit it
// from either side (the hit normal faces the side the ray came from); a ray running within its
// plane does not. Suits surfaces whose object carries the surface's pose, such as tracked planes.
//
// The object's y scale plays no part, so a quad stays hittable on an object flattened to zero
// height; its world shape is the parallelogram the object's matrix makes of it.
class QuadCollider final : public Collider {
public:
    // Each component at least 0; a zero size is never hit.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 local);

    void BuildShape(const Matrix4x4& localToWorld, Vec3 lossyScale,
                    ColliderShape& out) const override;

private:
    Vec2 size_ = Vec2::one();
};

}  // namespace orrin::platform
