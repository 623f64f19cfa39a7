#pragma once

#include "actors/TandorComponent.h"
#include "capture/WarningType.h"
#include "platform/scene/ComponentType.h"

namespace orrin::platform {
class Camera;
}

namespace orrin {

// What the AR controller and the state machine ask of the init step: the camera each frame
// until the floor is found, the warnings about the floor, and the host's closed help.
class InitStep : public TandorComponent {
    ORRIN_COMPONENT_TYPE(InitStep)

public:
    virtual void OnCameraUpdated(platform::Camera& camera) = 0;
    virtual void ShowWarningMessage(WarningType type, bool shouldSetHidingTimer) = 0;
    virtual void ShouldMoveDevice() = 0;
    virtual void ForceDisableNativeInit() = 0;
    virtual void OnHelpMessageClosed() = 0;
    virtual void Disable() = 0;
};

}  // namespace orrin
