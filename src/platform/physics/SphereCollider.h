#pragma once

#include "platform/physics/Collider.h"

namespace orrin::platform {

// A sphere around a local centre. Its world radius is radius times the largest component of the
// object's lossy scale (by magnitude): a non-uniformly scaled sphere stays round and encloses the
// scaled one.
class SphereCollider final : public Collider {
public:
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 local);
    // At least 0; a zero radius (or a zero scale) is never hit.
    float radius() const { return radius_; }
    void SetRadius(float local);

    void BuildShape(const Matrix4x4& localToWorld, Vec3 lossyScale,
                    ColliderShape& out) const override;

private:
    Vec3 center_ = Vec3::zero();
    float radius_ = 0.5f;
};

}  // namespace orrin::platform
