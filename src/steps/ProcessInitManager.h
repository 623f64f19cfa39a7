#pragma once

#include "actors/TandorComponent.h"
#include "steps/WarningType.h"

namespace orrin::platform {
class Camera;
}

namespace orrin {

// The init step: guides the user until the floor is found. So far: the entries the capture
// core calls, keeping what they were told; the guidance itself comes with the step.
class ProcessInitManager : public TandorComponent {
public:
    void OnCameraUpdated(platform::Camera& camera);
    void ShowWarningMessage(WarningType type, bool shouldSetHidingTimer);
    void ShouldMoveDevice();
    void ForceDisableNativeInit();
    void OnHelpMessageClosed();
    void Disable();

    WarningType currentWarning = WarningType::NONE;
    bool forceDisablingNativeInitProcess = false;
    bool isShowingMoveInCircles = false;
};

}  // namespace orrin
