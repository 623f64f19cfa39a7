#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vec3.h"
#include "platform/physics/ColliderShape.h"
#include "platform/scene/Component.h"

namespace orrin::platform {

class ColliderRegistry;

// A shape that raycasts can hit. It takes part while it is enabled on an active object, and its
// object's layer decides which layer masks find it (read at each cast, so moving the object to
// another layer takes effect at once). The shape follows its object's world transform.
class Collider : public Component {
    ORRIN_COMPONENT_TYPE(Collider)

public:
    ~Collider() override;

    // The shape in world space for the given world matrix of the object (lossyScale is that
    // matrix's scale as the transform reports it). Called only when the matrix or the settings
    // changed since the last cast.
    virtual void BuildShape(const Matrix4x4& localToWorld, Vec3 lossyScale,
                            ColliderShape& out) const = 0;

protected:
    // Registration with the raycast registry of this collider's player follows the enabled
    // state exactly; derived colliders cannot opt out.
    void OnEnable() final;
    void OnDisable() final;

    // Derived setters call this so the next cast rebuilds the shape.
    void ShapeChanged();
    // One error line for a refused setting.
    void RefuseSetting(const char* why) const;

private:
    friend class ColliderRegistry;
    ColliderRegistry* registry_ = nullptr;
    int slot_ = -1;
};

}  // namespace orrin::platform
