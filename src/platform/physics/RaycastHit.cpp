/*
 * Resolves a hit to the scene object of its collider, or to nullptr without one.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace orrin::platform {

SceneObject* RaycastHit::gameObject() const {
    return collider != nullptr ? &collider->gameObject() : nullptr;
}

}  // namespace orrin::platform
