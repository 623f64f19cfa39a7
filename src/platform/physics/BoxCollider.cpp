/*
 * Stores a box's local centre and size and turns them into the form the ray test reads. The
 * setters refuse bad values with an error line and keep the old setting; accepted ones go through
 * ShapeChanged, so a registered box is rebuilt at the next cast. BuildShape then picks a
 * world-space box or a local one with an inverse matrix.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

namespace orrin::platform {

namespace {
bool IsFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsAxisAligned(const Matrix4x4& m) {
    return m.at(0, 1) == 0.0f && m.at(0, 2) == 0.0f && m.at(1, 0) == 0.0f && m.at(1, 2) == 0.0f &&
           m.at(2, 0) == 0.0f && m.at(2, 1) == 0.0f;
}
}  // namespace

void BoxCollider::SetCenter(Vec3 local) {
    if (!IsFinite(local)) {
        RefuseSetting("a box centre must be a number.");
        return;
    }
    center_ = local;
    ShapeChanged();
}

void BoxCollider::SetSize(Vec3 local) {
    if (!IsFinite(local) || local.x < 0.0f || local.y < 0.0f || local.z < 0.0f) {
        RefuseSetting("a box size must be a number of at least 0 on each axis.");
        return;
    }
    size_ = local;
    ShapeChanged();
}

void BoxCollider::BuildShape(const Matrix4x4& localToWorld, Vec3 /*lossyScale*/,
                             ColliderShape& out) const {
    const float determinant = localToWorld.determinant();
    // Returning without a kind counts on out arriving as a fresh ColliderShape, which Rebuild
    // ensures.
    if (!(std::isfinite(determinant) && determinant != 0.0f)) {
        return;  // stays Kind::None
    }
    if (IsAxisAligned(localToWorld)) {
        // No turn and no shear: the box is its world extents, and a ray needs no carrying over.
        const Vec3 scale{localToWorld.at(0, 0), localToWorld.at(1, 1), localToWorld.at(2, 2)};
        const Vec3 extents = Vec3::Scale(size_ * 0.5f, scale);
        out.kind = ColliderShape::Kind::AlignedBox;
        out.center = localToWorld.MultiplyPoint3x4(center_);
        // Mirroring makes a half size negative: size 2 at scale -3 gives -3, stored as 3. Left
        // negative, it would flip face normals in Slab.
        out.extents = {std::fabs(extents.x), std::fabs(extents.y), std::fabs(extents.z)};
        return;
    }
    out.worldToLocal = localToWorld.inverse();
    if (out.worldToLocal.m[15] == 0.0f) {
        return;  // the inverse overflowed float
    }
    out.kind = ColliderShape::Kind::Box;
    out.center = center_;
    out.extents = size_ * 0.5f;
}

}  // namespace orrin::platform
