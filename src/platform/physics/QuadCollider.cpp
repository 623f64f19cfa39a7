#include "platform/physics/QuadCollider.h"

#include <cmath>

namespace orrin::platform {

void QuadCollider::SetSize(Vec2 local) {
    if (!std::isfinite(local.x) || !std::isfinite(local.y) || local.x < 0.0f || local.y < 0.0f) {
        RefuseSetting("a quad size must be a number of at least 0 on each axis.");
        return;
    }
    size_ = local;
    ShapeChanged();
}

void QuadCollider::BuildShape(const Matrix4x4& localToWorld, Vec3 /*lossyScale*/,
                              ColliderShape& out) const {
    // Half edges in world space; a point of the quad is center + a·u + b·v with |a|, |b| <= 1.
    const Vec3 u = localToWorld.MultiplyVector(Vec3::right()) * (size_.x * 0.5f);
    const Vec3 v = localToWorld.MultiplyVector(Vec3::forward()) * (size_.y * 0.5f);
    // Cross(forward, right) is up in our left-handed frame.
    const Vec3 normal = Vec3::Cross(v, u);
    const float uu = Vec3::Dot(u, u);
    const float vv = Vec3::Dot(v, v);
    const float uv = Vec3::Dot(u, v);
    const float gram = uu * vv - uv * uv;
    if (!(std::isfinite(gram) && gram > 0.0f && normal.sqrMagnitude() > 0.0f)) {
        return;  // no area: stays Kind::None
    }
    out.kind = ColliderShape::Kind::Quad;
    out.center = localToWorld.MultiplyPoint3x4(Vec3::zero());
    out.normal = normal / normal.magnitude();
    // The dual basis of (u, v) within the plane: Dot(a·u + b·v, axisU) = a, and likewise for v,
    // which also holds for edges that shear turned away from right angles.
    out.axisU = (u * vv - v * uv) / gram;
    out.axisV = (v * uu - u * uv) / gram;
}

}  // namespace orrin::platform
