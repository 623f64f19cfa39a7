#pragma once

#include "platform/physics/Collider.h"

namespace orrin::platform {

// A box in its object's local space: center and size are local, so the object's rotation and
// scale (and its parents') turn it into an oriented box in the world.
class BoxCollider final : public Collider {
public:
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 local);
    // Each component at least 0; a zero size is a flat box, still hit when crossed.
    Vec3 size() const { return size_; }
    void SetSize(Vec3 local);

    // An object scaled to nothing along an axis has no inverse: such a box is never hit.
    void BuildShape(const Matrix4x4& localToWorld, Vec3 lossyScale,
                    ColliderShape& out) const override;

private:
    Vec3 center_ = Vec3::zero();
    Vec3 size_ = Vec3::one();
};

}  // namespace orrin::platform
