/*
 * Creates each anchor as a scene object under its plane and remembers it through a Ref. The scene
 * object decides the anchor's lifetime: when it is destroyed elsewhere, the Ref turns empty.
 * Attaching prunes such entries and listing skips them, so callers of trackables() get no null
 * pointers.
 */
#include "ar/ArAnchorManager.h"

#include <algorithm>

#include "ar/ArAnchor.h"
#include "ar/ArPlane.h"
#include "ar/TrackableIds.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace orrin::ar {

ArAnchor* ArAnchorManager::AttachAnchor(ArPlane& plane, const platform::Pose& pose) {
    if (plane.IsDestroyed()) {
        player().LogError("AttachAnchor: the plane is no longer tracked");
        return nullptr;
    }
    // Tidy up first, so the list does not grow with anchors removed by destroying their objects.
    std::erase_if(anchors_, [](const platform::Ref<ArAnchor>& anchor) { return !anchor; });

    const TrackableId id = TrackableIds::NewLocal();
    platform::SceneObject& object = plane.gameObject().scene().CreateObject(
        "Anchor " + TrackableIds::ToString(id), &plane.transform());
    // The pose is in world space, so it is set after parenting; the offset from the plane follows
    // from it.
    object.transform().SetPositionAndRotation(pose.position, pose.rotation);
    ArAnchor& anchor = object.AddComponent<ArAnchor>();
    anchor.trackableId_ = id;
    anchor.plane_ = &plane;
    anchors_.emplace_back(&anchor);
    return &anchor;
}

bool ArAnchorManager::RemoveAnchor(ArAnchor& anchor) {
    // Matches by address, so an anchor made by another manager is not found and is left alone.
    auto found = std::find_if(
        anchors_.begin(), anchors_.end(),
        [&anchor](const platform::Ref<ArAnchor>& held) { return held.get() == &anchor; });
    if (found == anchors_.end()) {
        return false;
    }
    anchors_.erase(found);
    anchor.gameObject().Destroy();
    return true;
}

std::vector<ArAnchor*> ArAnchorManager::trackables() const {
    std::vector<ArAnchor*> live;
    for (const platform::Ref<ArAnchor>& anchor : anchors_) {
        if (ArAnchor* target = anchor.get()) {
            live.push_back(target);
        }
    }
    return live;
}

}  // namespace orrin::ar
