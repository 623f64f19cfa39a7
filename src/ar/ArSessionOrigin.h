#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace orrin::platform {
class Camera;
}

namespace orrin::ar {

// The root of the tracked space: planes, anchors and the AR camera hang from its object.
class ArSessionOrigin : public platform::Component {
    ORRIN_COMPONENT_TYPE(ArSessionOrigin)

public:
    // The AR camera's object, a child of this one; set with the scene.
    platform::Ref<platform::SceneObject> CameraObject;

    // The engine camera on CameraObject, or nullptr.
    platform::Camera* camera() const;
    // Where the trackables' objects are made.
    platform::Transform& trackablesParent() const { return transform(); }
};

}  // namespace orrin::ar
