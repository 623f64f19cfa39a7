/*
 * Looks the camera up on every call, so one added to CameraObject later is found.
 */
#include "ar/ArSessionOrigin.h"

#include "platform/render/Camera.h"

namespace orrin::ar {

platform::Camera* ArSessionOrigin::camera() const {
    platform::SceneObject* object = CameraObject.get();
    return object != nullptr ? object->GetComponent<platform::Camera>() : nullptr;
}

}  // namespace orrin::ar
