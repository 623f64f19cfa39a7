#pragma once

#include <vector>

#include "actors/TandorComponent.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Ref.h"

namespace orrin::platform {
class Transform;
}

namespace orrin {

class DetectedObjectActor;
struct ArDetectionWindowMessage;
struct WallItemCatalogSelection;

// What the AR controller and the state machine ask of the doors-and-windows step: the host's
// detections and symbol choices, the item drawn by hand, its undo, its start and end, the
// host's closed help, and the wall items the room ends with.
class WindoorsStep : public TandorComponent {
    ORRIN_COMPONENT_TYPE(WindoorsStep)

public:
    using ActorList = std::vector<platform::Ref<DetectedObjectActor>>;

    virtual void OnWindoorMessage(const ArDetectionWindowMessage& message,
                                  const platform::Transform* primaryPlane,
                                  const platform::Transform* captureParent) = 0;
    virtual void OnWallItemCatalogSelection(const WallItemCatalogSelection& catalogSelection) = 0;
    virtual void UpdateCurrentDetectedActor(DetectedObjectActor& actor) = 0;
    virtual bool CanUndo() const = 0;
    virtual void Undo() = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual void HideFirstUsePopup() = 0;
    // Found by the recogniser and confirmed, and drawn by hand.
    virtual const ActorList& DetectedObjectActors() const = 0;
    virtual const ActorList& InsertedObjectActors() const = 0;
};

}  // namespace orrin
