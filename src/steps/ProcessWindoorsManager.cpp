/*
 * Switches the step's object on and off and takes back detected wall items, last one first. Undo
 * works on ListDetectedObjectActors alone and leaves ListInsertedObjectActors as it is;
 * isAlreadyDetecting blocks it.
 */
#include "steps/ProcessWindoorsManager.h"

#include "actors/DetectedObjectActor.h"
#include "platform/scene/SceneObject.h"

namespace orrin {

// Both act on the step's wall items, which arrive with the doors-and-windows step.
void ProcessWindoorsManager::OnWindoorMessage(const ArDetectionWindowMessage&,
                                              const platform::Transform*,
                                              const platform::Transform*) {}

void ProcessWindoorsManager::OnWallItemCatalogSelection(const WallItemCatalogSelection&) {}

void ProcessWindoorsManager::Enable() {
    gameObject().SetActive(true);
}

void ProcessWindoorsManager::Disable() {
    gameObject().SetActive(false);
}

void ProcessWindoorsManager::HideFirstUsePopup() {}

bool ProcessWindoorsManager::CanUndo() const {
    return isAlreadyDetecting || !ListDetectedObjectActors.empty();
}

void ProcessWindoorsManager::Undo() {
    if (isAlreadyDetecting || ListDetectedObjectActors.empty()) {
        return;
    }
    // The actor may already be gone; its entry is popped all the same, so a dead reference does
    // not use up the next undo as well.
    if (DetectedObjectActor* last = ListDetectedObjectActors.back().get()) {
        last->gameObject().Destroy();
    }
    ListDetectedObjectActors.pop_back();
}

void ProcessWindoorsManager::UpdateCurrentDetectedActor(DetectedObjectActor&) {}

}  // namespace orrin
