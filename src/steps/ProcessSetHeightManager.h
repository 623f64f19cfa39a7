#pragma once

#include "capture/HeightStep.h"
#include "platform/math/Pose.h"
#include "platform/scene/Ref.h"

namespace orrin::platform {
class CanvasGroup;
class SceneObject;
class Text;
}  // namespace orrin::platform

namespace orrin {

class ArManager;
class CaptureProcessManager;
class WallActor;

// The height step: the user aims at the top of a wall, a marker on the wall shows the aimed
// height and a button confirms it. The first time ever, an introduction comes first and
// nothing follows the aim until it is dismissed.
class ProcessSetHeightManager : public HeightStep {
    ORRIN_COMPONENT_TYPE(ProcessSetHeightManager)

public:
    static constexpr float MIN_HEIGHT_TO_SHOW = 0.5f;  // metres; the lowest aim never counts

    // Set with the scene.
    platform::Ref<orrin::ArManager> ArManager;
    platform::Ref<orrin::CaptureProcessManager> CaptureProcessManager;
    platform::Ref<platform::SceneObject> HelpMessage;
    platform::Ref<platform::CanvasGroup> FirstUsePopup;
    platform::Ref<platform::SceneObject> SetHeightPointer;
    platform::Ref<platform::Text> DistanceLabel;
    platform::Ref<platform::SceneObject> SetHeightButton;
    // Confirms the height in circle mode, where the set-height button never shows; follows the
    // marker as that button does elsewhere. Not checked when the step wakes: only circle mode
    // needs it.
    platform::Ref<platform::SceneObject> CircleSetHeightButton;

    // Metres; 0 when nothing is aimed at; the room height once confirmed.
    float currentHeight = 0.0f;

    // Past the introduction: the aim is followed.
    bool IsInit() const override { return isInit; }

    void Enable() override;
    void Disable() override;
    // Each frame of the step: the aimed point (its y measured from the floor), the wall that
    // was hit and the aimed height, or the identity pose, none and 0 when no wall is aimed at.
    void UpdateHeight(const platform::Pose& raycastPose, WallActor* attachedWallActor,
                      float height) override;
    // The set-height button, and the circle mode's height control.
    void OnHeightSetClick();
    void SetHeightFromLidar(float height) override;
    float GetCurrentHeight() const override { return currentHeight; }
    // The introduction is over: the host closed its help, or the popup's close control.
    void HideFirstUsePopup() override;

protected:
    void Awake() override;

private:
    bool HasShownIntroduction() const;
    void ShowCircleSetHeightButton(bool show);
    void ShowIntroduction();
    void ShowFirstUsePopup();
    void FadeOutFirstUsePopup();
    void ShowMarkerOn(const platform::Pose& raycastPose, const WallActor& wall, float height);
    platform::Vec3 WorldPointOf(const platform::Pose& raycastPose) const;
    void OrientMarker(platform::Transform& marker, const WallActor& wall);

    bool isInit = false;
    // Set when the step wakes without every reference the scene sets.
    bool unwired_ = false;
};

}  // namespace orrin
