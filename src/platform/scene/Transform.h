#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace orrin::platform {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent, and the parent-child
// tree itself. World values are worked out from the chain of parents and kept until this
// transform or an ancestor changes (see worldVersion).
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return owner_; }

    // Changes whenever this transform's world matrix may have changed: any change to its own
    // local values or parent, or to those of an ancestor.
    uint64_t worldVersion() const { return worldVersion_; }

    // --- local values -------------------------------------------------------------------------
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 value) {
        localPosition_ = value;
        MarkWorldChanged();
    }
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat value) {
        localRotation_ = value.normalized();
        MarkWorldChanged();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 value) {
        localScale_ = value;
        MarkWorldChanged();
    }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    // --- world values -------------------------------------------------------------------------
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    void SetPositionAndRotation(Vec3 world, Quat rotation);
    // The world scale read off the chain, ignoring any skew that rotated parents add.
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 right() const { return rotation() * Vec3::right(); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    // --- space conversions --------------------------------------------------------------------
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Directions are rotated only; vectors are rotated and scaled.
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Quat::Inverse(rotation()) * world; }
    Vec3 TransformVector(Vec3 local) const;
    Vec3 InverseTransformVector(Vec3 world) const;

    // --- movement -----------------------------------------------------------------------------
    enum class Space { Self, World };
    void Translate(Vec3 offset, Space space = Space::Self);
    // Rotates by Euler angles in degrees about the object's own axes (or the world's).
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void Rotate(Vec3 axis, float angleDegrees, Space space = Space::Self);
    // Turns the object so its forward axis points at the target and its up is as close to
    // `worldUp` as the direction allows.
    void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::up());
    void LookAt(const Transform& target, Vec3 worldUp = Vec3::up()) {
        LookAt(target.position(), worldUp);
    }

    // --- hierarchy ----------------------------------------------------------------------------
    Transform* parent() const { return parent_; }
    Transform& root();
    // Moves the object under a new parent (nullptr: a root of its scene). With
    // `worldPositionStays` the world pose is kept and the local values are recomputed;
    // otherwise the local values are kept and the world pose follows the new parent.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // The direct child with this name, or nullptr. A '/' separated path descends.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetAsLastSibling();

private:
    friend class SceneObject;
    void DetachFromParent();
    void MarkWorldChanged();

    SceneObject& owner_;
    uint64_t worldVersion_ = 0;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_ = Vec3::zero();
    Quat localRotation_ = Quat::identity();
    Vec3 localScale_ = Vec3::one();

    // World values computed once per change: worldVersion_ moves whenever this transform or an
    // ancestor changes, so an entry stamped with the current version is still right.
    static constexpr uint64_t kStale = ~uint64_t{0};
    mutable uint64_t positionVersion_ = kStale;
    mutable Vec3 worldPosition_;
    mutable uint64_t rotationVersion_ = kStale;
    mutable Quat worldRotation_;
    mutable uint64_t matrixVersion_ = kStale;
    mutable Matrix4x4 worldMatrix_;
};

}  // namespace orrin::platform
