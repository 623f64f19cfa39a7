/*
 * Checks and stores a sphere's local centre and radius, reports each accepted change through
 * ShapeChanged, and works out the world-space sphere when asked.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace orrin::platform {

void SphereCollider::SetCenter(Vec3 local) {
    if (!std::isfinite(local.x) || !std::isfinite(local.y) || !std::isfinite(local.z)) {
        RefuseSetting("a sphere centre must be a number.");
        return;
    }
    center_ = local;
    ShapeChanged();
}

void SphereCollider::SetRadius(float local) {
    if (!std::isfinite(local) || local < 0.0f) {
        RefuseSetting("a sphere radius must be a number of at least 0.");
        return;
    }
    radius_ = local;
    ShapeChanged();
}

void SphereCollider::BuildShape(const Matrix4x4& localToWorld, Vec3 lossyScale,
                                ColliderShape& out) const {
    // Scale (1, -3, 2) gives 3, so the default radius 0.5 becomes 1.5.
    const float scale = Mathf::Max(Mathf::Abs(lossyScale.x),
                                   Mathf::Max(Mathf::Abs(lossyScale.y), Mathf::Abs(lossyScale.z)));
    const float radius = radius_ * scale;
    // Also catches a product that overflowed. The kind is left as it came in, so out must arrive
    // as Kind::None.
    if (!(std::isfinite(radius) && radius > 0.0f)) {
        return;  // stays Kind::None
    }
    out.kind = ColliderShape::Kind::Sphere;
    out.center = localToWorld.MultiplyPoint3x4(center_);
    out.radius = radius;
}

}  // namespace orrin::platform
