#include "steps/ProcessInitManager.h"

#include "platform/scene/SceneObject.h"

namespace orrin {

void ProcessInitManager::OnCameraUpdated(platform::Camera&) {}

void ProcessInitManager::ShowWarningMessage(WarningType type, bool) {
    currentWarning = type;
}

void ProcessInitManager::ShouldMoveDevice() {
    isShowingMoveInCircles = true;
}

void ProcessInitManager::ForceDisableNativeInit() {
    forceDisablingNativeInitProcess = true;
}

void ProcessInitManager::OnHelpMessageClosed() {}

void ProcessInitManager::Disable() {
    gameObject().SetActive(false);
}

}  // namespace orrin
