#pragma once

#include "ar/ArTypes.h"
#include "platform/math/Pose.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace orrin::platform {
class Transform;
}

namespace orrin::ar {

class ArPlane;

// A fixed place in the tracked space. Attached to a plane, its object is a child of the plane's
// object, so it moves with the plane when the host updates the plane's pose. When the plane goes
// away the anchor stays where it was: on the plane that merged it away, if that one is tracked,
// so it moves with that plane from then on; else under the session origin.
class ArAnchor : public platform::Component {
    ORRIN_COMPONENT_TYPE(ArAnchor)

public:
    TrackableId trackableId() const { return trackableId_; }
    platform::Pose pose() const;
    // The plane it follows; nullptr once that plane is gone or for a free anchor.
    ArPlane* attachedPlane() const { return plane_.get(); }

private:
    friend class ArAnchorManager;
    friend class ArPlaneManager;

    // Both keep the anchor's world pose.
    void DetachFromPlane(platform::Transform& parent);
    void MoveToPlane(ArPlane& plane);

    TrackableId trackableId_;
    platform::Ref<ArPlane> plane_;
};

}  // namespace orrin::ar
