#pragma once

#include "actors/TandorComponent.h"
#include "platform/math/Pose.h"
#include "platform/scene/ComponentType.h"

namespace orrin {

class WallActor;

// What the AR controller and the state machine ask of the height step: the aimed height each
// frame once past its introduction, a ceiling found by the depth sensor, its start and end,
// the host's closed help and the height the room ends with.
class HeightStep : public TandorComponent {
    ORRIN_COMPONENT_TYPE(HeightStep)

public:
    virtual bool IsInit() const = 0;
    virtual void UpdateHeight(const platform::Pose& raycastPose, WallActor* attachedWallActor,
                              float height) = 0;
    virtual void SetHeightFromLidar(float height) = 0;
    virtual float GetCurrentHeight() const = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual void HideFirstUsePopup() = 0;
};

}  // namespace orrin
