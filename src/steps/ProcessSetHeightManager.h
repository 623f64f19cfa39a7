#pragma once

#include "actors/TandorComponent.h"
#include "platform/math/Pose.h"

namespace orrin {

class WallActor;

// The height step. So far: it follows the aimed height and is past its introduction from the
// start, so a capture can run through it; the marker and buttons come with the step.
class ProcessSetHeightManager : public TandorComponent {
public:
    // Metres; 0 when nothing is aimed at; the room height once confirmed.
    float currentHeight = 0.0f;

    bool IsInit() const { return isInit; }
    void Enable();
    void Disable();
    void UpdateHeight(const platform::Pose& raycastPose, WallActor* attachedWallActor,
                      float height);
    void SetHeightFromLidar(float height);
    float GetCurrentHeight() const { return currentHeight; }
    void HideFirstUsePopup();

private:
    bool isInit = true;
};

}  // namespace orrin
