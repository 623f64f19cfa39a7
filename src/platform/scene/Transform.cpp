/*
 * Keeps a transform's place in the tree and converts between local and world space. Local values
 * are the source; world position, rotation and matrix are worked out on reading, through the
 * parents, and cached with the version they were made at. Moving, turning or reparenting raises
 * that version here and on everything below, so the next read sees that its cache is stale.
 * Reparenting also reports to the owning object, which works out its active state again.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/scene/SceneObject.h"

namespace orrin::platform {

Vec3 Transform::position() const {
    // Each cached value carries its own stamp, so reading the position neither computes the
    // rotation or matrix nor makes them look current.
    if (positionVersion_ != worldVersion_) {
        worldPosition_ = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
        positionVersion_ = worldVersion_;
    }
    return worldPosition_;
}

void Transform::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    MarkWorldChanged();
}

Quat Transform::rotation() const {
    if (rotationVersion_ != worldVersion_) {
        worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        rotationVersion_ = worldVersion_;
    }
    return worldRotation_;
}

void Transform::SetRotation(Quat world) {
    // World rotation is parent times local, so the parent's inverse goes on the left to undo it.
    // Normalizing keeps rounding errors from building up.
    Quat local = parent_ ? Quat::Inverse(parent_->rotation()) * world : world;
    localRotation_ = local.normalized();
    MarkWorldChanged();
}

void Transform::SetPositionAndRotation(Vec3 world, Quat rotation) {
    SetPosition(world);
    SetRotation(rotation);
}

Vec3 Transform::lossyScale() const {
    Vec3 scale = localScale_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
        // Multiplies axis by axis and ignores rotation: (2,1,1) under (3,1,1) gives (6,1,1). With
        // uneven scale above a turned child this is only an approximation.
        scale = Vec3::Scale(scale, t->localScale_);
    }
    return scale;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    if (matrixVersion_ != worldVersion_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        matrixVersion_ = worldVersion_;
    }
    return worldMatrix_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotate, then offset. With no rotation, scale 2 and position 10, a local x of 1
    // becomes 12 in the parent's space.
    Vec3 inParent = localRotation_ * Vec3::Scale(local, localScale_) + localPosition_;
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint in reverse, outermost parent first: 12 less position 10 is 2, divided
    // by scale 2 gives 1.
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 unrotated = Quat::Inverse(localRotation_) * (inParent - localPosition_);
    // A zero scale flattens its axis and loses the coordinate, so 0 is returned instead of
    // dividing by zero.
    auto divide = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    return {divide(unrotated.x, localScale_.x), divide(unrotated.y, localScale_.y),
            divide(unrotated.z, localScale_.z)};
}

Vec3 Transform::TransformVector(Vec3 local) const {
    // Positions are left out at each level, so moving a transform does not alter the vector, while
    // scale and rotation do.
    Vec3 inParent = localRotation_ * Vec3::Scale(local, localScale_);
    return parent_ ? parent_->TransformVector(inParent) : inParent;
}

Vec3 Transform::InverseTransformVector(Vec3 world) const {
    Vec3 inParent = parent_ ? parent_->InverseTransformVector(world) : world;
    Vec3 unrotated = Quat::Inverse(localRotation_) * inParent;
    auto divide = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    return {divide(unrotated.x, localScale_.x), divide(unrotated.y, localScale_.y),
            divide(unrotated.z, localScale_.z)};
}

void Transform::Translate(Vec3 offset, Space space) {
    Vec3 world = space == Space::Self ? TransformDirection(offset) : offset;
    SetPosition(position() + world);
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    Quat turn = Quat::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world branch multiplies
        // on the left to turn about the world's.
        localRotation_ = (localRotation_ * turn).normalized();
        MarkWorldChanged();
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(Vec3 axis, float angleDegrees, Space space) {
    Quat turn = Quat::AngleAxis(angleDegrees, axis);
    if (space == Space::Self) {
        localRotation_ = (localRotation_ * turn).normalized();
        MarkWorldChanged();
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
    Vec3 direction = worldTarget - position();
    // Compares squared lengths, so the limit is a distance of about 0.000001.
    if (direction.sqrMagnitude() < 1e-12f) {
        return;  // looking at itself has no direction; keep the current rotation
    }
    SetRotation(Quat::LookRotation(direction, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return *t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) {
        return;
    }
    if (newParent != nullptr && (newParent == this || newParent->IsChildOf(*this))) {
        return;  // a cycle would make the object its own ancestor
    }
    // Read before detaching, since afterwards these would be worked out without the old parent.
    Vec3 worldPosition = position();
    Quat worldRotation = rotation();
    Vec3 worldScale = lossyScale();

    DetachFromParent();
    parent_ = newParent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    // Local values are solved again for the new parent: a world scale of 6 under a parent scale of
    // 3 becomes 2. Otherwise they stay as they were, and the object may move in the world.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3::one();
        auto divide = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
        localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)};
    }
    // Needed even after the setters, because localScale_ was written directly; without
    // worldPositionStays, no setter has run since parent_ changed.
    MarkWorldChanged();
    owner_.MarkHierarchyChanged();
    // Comes last because it can run activation hooks, which should find the new parent and fresh
    // world values.
    owner_.OnParentChanged();
}

// Local values stay, so they now read as world values. The active state is not refreshed here:
// SetParent does that once the new parent is in place.
void Transform::DetachFromParent() {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    MarkWorldChanged();
    owner_.MarkHierarchyChanged();
}

// Visits the whole subtree on each change, so a write costs more the more descendants there are,
// while repeated reads stay cheap.
void Transform::MarkWorldChanged() {
    ++worldVersion_;
    for (Transform* child : children_) {
        child->MarkWorldChanged();
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        // Without a slash, substr takes all that is left. "Arm/Hand" first looks for "Arm" among
        // the children, then for "Hand" below it. The first child with a matching name is
        // followed, with no return to a later namesake.
        std::string_view head = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->owner_.name() == head) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this transform and counts as not found.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at the parent, so a transform is not a child of itself; SetParent tests that case
    // separately.
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    // A root has no sibling list here and reports 0, like a first child.
    if (parent_ == nullptr) {
        return 0;
    }
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetAsLastSibling() {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    siblings.push_back(this);
}

}  // namespace orrin::platform
