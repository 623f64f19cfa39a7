/*
 * Changes an anchor's scene parent and its plane_ link together, so that attachedPlane() names the
 * plane whose transform carries the anchor.
 */
#include "ar/ArAnchor.h"

#include "ar/ArPlane.h"
#include "platform/scene/SceneObject.h"

namespace orrin::ar {

platform::Pose ArAnchor::pose() const {
    return {transform().position(), transform().rotation()};
}

void ArAnchor::DetachFromPlane(platform::Transform& parent) {
    transform().SetParent(&parent, true);
    plane_ = nullptr;
}

void ArAnchor::MoveToPlane(ArPlane& plane) {
    transform().SetParent(&plane.transform(), true);
    plane_ = &plane;
}

}  // namespace orrin::ar
