#include "steps/ProcessCaptureManager.h"

#include "capture/ArManager.h"

namespace orrin {

void ProcessCaptureManager::Init() {}

void ProcessCaptureManager::CanCloseRoom(bool canCloseRoom) {
    closeRoomButtonShown = canCloseRoom;
}

void ProcessCaptureManager::HideFirstUsePopup() {}

void ProcessCaptureManager::Disable() {
    ArManager::Instance().RemoveAllDetectedCorners();
}

}  // namespace orrin
