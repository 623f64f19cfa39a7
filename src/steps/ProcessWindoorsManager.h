#pragma once

#include <vector>

#include "capture/WindoorsStep.h"
#include "platform/scene/Ref.h"

namespace orrin::platform {
class Transform;
}

namespace orrin {

class DetectedObjectActor;
struct ArDetectionWindowMessage;
struct WallItemCatalogSelection;

// The doors-and-windows step. So far: the entries the host's messages and the capture core
// reach, with the step's wall-item lists still empty.
class ProcessWindoorsManager : public WindoorsStep {
    ORRIN_COMPONENT_TYPE(ProcessWindoorsManager)

public:
    // Wall items found by the recogniser and confirmed, and those drawn by hand.
    std::vector<platform::Ref<DetectedObjectActor>> ListDetectedObjectActors;
    std::vector<platform::Ref<DetectedObjectActor>> ListInsertedObjectActors;
    // A detection request is waiting for the host's answer; undo holds back meanwhile.
    bool isAlreadyDetecting = false;

    // A detection answer (message type 1), with the floor plane and the capture objects' parent.
    void OnWindoorMessage(const ArDetectionWindowMessage& message,
                          const platform::Transform* primaryPlane,
                          const platform::Transform* captureParent) override;
    // A symbol choice for the item being edited (message type 2, or the module's catalogue).
    void OnWallItemCatalogSelection(const WallItemCatalogSelection& catalogSelection) override;

    void Enable() override;
    void Disable() override;
    void HideFirstUsePopup() override;
    // Something the step's undo would take back, or a detection request still running.
    bool CanUndo() const override;
    // Removes the last wall item found on a wall; nothing while a detection request runs.
    void Undo() override;
    // The wall item being drawn by hand, each frame of the drawing mode.
    void UpdateCurrentDetectedActor(DetectedObjectActor& actor) override;
    const ActorList& DetectedObjectActors() const override { return ListDetectedObjectActors; }
    const ActorList& InsertedObjectActors() const override { return ListInsertedObjectActors; }
};

}  // namespace orrin
