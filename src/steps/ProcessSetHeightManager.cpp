#include "steps/ProcessSetHeightManager.h"

#include "bridge/AiConfig.h"
#include "platform/scene/SceneObject.h"

namespace orrin {

void ProcessSetHeightManager::Enable() {
    gameObject().SetActive(true);
}

void ProcessSetHeightManager::Disable() {
    gameObject().SetActive(false);
}

void ProcessSetHeightManager::UpdateHeight(const platform::Pose&, WallActor*, float height) {
    currentHeight = height;
}

void ProcessSetHeightManager::SetHeightFromLidar(float height) {
    if (GetAiConfig().IsLidarPrototypeEnabled) {
        currentHeight = height;
    }
}

void ProcessSetHeightManager::HideFirstUsePopup() {}

}  // namespace orrin
