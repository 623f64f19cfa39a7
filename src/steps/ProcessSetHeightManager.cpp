#include "steps/ProcessSetHeightManager.h"

#include <cmath>
#include <string>

#include "actors/WallActor.h"
#include "bridge/AiConfig.h"
#include "bridge/AnalyticsConstants.h"
#include "bridge/AnimationUtils.h"
#include "bridge/ArCaptureConfig.h"
#include "bridge/DistanceConverter.h"
#include "bridge/PrefsHelper.h"
#include "bridge/VibrationHelper.h"
#include "capture/ArManager.h"
#include "capture/CaptureProcessManager.h"
#include "capture/HelpMessageTypes.h"
#include "capture/WiringCheck.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace orrin {

using platform::Pose;
using platform::Transform;
using platform::Vec3;

// Everything below relies on these references, so they are checked here once. A step the scene
// left short stays inactive: each entry point returns at once and its error line is all it does.
void ProcessSetHeightManager::Awake() {
    TandorComponent::Awake();
    unwired_ = !WiringCheck("ProcessSetHeightManager")
                    .Require(ArManager, "ArManager")
                    .Require(CaptureProcessManager, "CaptureProcessManager")
                    .Require(HelpMessage, "HelpMessage")
                    .Require(FirstUsePopup, "FirstUsePopup")
                    .Require(SetHeightPointer, "SetHeightPointer")
                    .Require(DistanceLabel, "DistanceLabel")
                    .Require(SetHeightButton, "SetHeightButton")
                    .Report(player());
}

void ProcessSetHeightManager::Enable() {
    gameObject().SetActive(true);  // the first time, this wakes the step
    if (unwired_) {
        return;
    }
    if (HasShownIntroduction() || GetAiConfig().IsLidarPrototypeEnabled) {
        SetHeightPointer->SetActive(true);
        isInit = true;
    } else {
        ShowIntroduction();
    }
    if (GetArConfig().IsUsingTandorCircleMode) {
        Log("disabling set height");
        SetHeightButton->SetActive(false);
    }
    // Until a height is aimed at.
    ShowCircleSetHeightButton(false);
}

void ProcessSetHeightManager::ShowCircleSetHeightButton(bool show) {
    if (platform::SceneObject* button = CircleSetHeightButton.get()) {
        button->SetActive(show && GetArConfig().IsUsingTandorCircleMode);
    }
}

void ProcessSetHeightManager::Disable() {
    if (unwired_) {
        return;
    }
    gameObject().SetActive(false);
    SetHeightPointer->SetActive(false);
    ShowCircleSetHeightButton(false);
}

void ProcessSetHeightManager::UpdateHeight(const Pose& raycastPose, WallActor* attachedWallActor,
                                           float height) {
    if (unwired_ || !isInit) {
        return;
    }
    if (!std::isfinite(height)) {
        player().LogError("ProcessSetHeightManager: the aimed height is not a number");
        return;
    }
    const bool showMarker = height > MIN_HEIGHT_TO_SHOW;
    SetHeightPointer->SetActive(showMarker);
    if (!GetArConfig().IsUsingTandorCircleMode) {
        SetHeightButton->SetActive(showMarker);
    }
    ShowCircleSetHeightButton(showMarker);
    if (attachedWallActor != nullptr && showMarker) {
        ShowMarkerOn(raycastPose, *attachedWallActor, height);
        currentHeight = height;
    } else {
        currentHeight = 0.0f;
    }
}

void ProcessSetHeightManager::OnHeightSetClick() {
    if (unwired_) {
        return;
    }
    // Only the running step confirms: a control elsewhere must not move a later step back.
    if (!gameObject().activeInHierarchy()) {
        player().LogError("ProcessSetHeightManager: the height step is not running");
        return;
    }
    if (!(currentHeight > 0.0f)) {
        return;
    }
    CaptureProcessManager->OnHeightSet(currentHeight);
    VibrationHelper::Vibrate();
    SendEvent(AnalyticsConstants::EVENT_CEILING_SET);
}

void ProcessSetHeightManager::SetHeightFromLidar(float height) {
    if (unwired_ || !GetAiConfig().IsLidarPrototypeEnabled) {
        return;
    }
    if (!std::isfinite(height)) {
        player().LogError("ProcessSetHeightManager: the ceiling height is not a number");
        return;
    }
    currentHeight = height;
    SetHeightPointer->SetActive(false);
}

void ProcessSetHeightManager::HideFirstUsePopup() {
    if (unwired_) {
        return;
    }
    HelpMessage->SetActive(true);
    SetHeightPointer->SetActive(true);
    isInit = true;
    if (GetArConfig().IsUsingNativeAnimations) {
        nativeInterface->ToggleHelpMessage(ToString(HelpMessageTypes::SET_HEIGHT), false);
    } else {
        FadeOutFirstUsePopup();
    }
    PrefsHelper::Of(player()).WriteInt(PrefsHelper::PREFS_HAS_SHOWN_SET_HEIGHT, 1);
}

bool ProcessSetHeightManager::HasShownIntroduction() const {
    return PrefsHelper::Of(player()).ReadInt(PrefsHelper::PREFS_HAS_SHOWN_SET_HEIGHT) > 0;
}

void ProcessSetHeightManager::ShowIntroduction() {
    if (GetArConfig().IsUsingNativeAnimations) {
        nativeInterface->ToggleHelpMessage(ToString(HelpMessageTypes::SET_HEIGHT), true);
    } else {
        ShowFirstUsePopup();
    }
    SetHeightPointer->SetActive(false);
    SetHeightButton->SetActive(false);
    HelpMessage->SetActive(false);
    isInit = false;
}

void ProcessSetHeightManager::ShowFirstUsePopup() {
    platform::CanvasGroup& popup = *FirstUsePopup;
    // A fade-out still running from an earlier step would deactivate the popup at its end.
    platform::Tweens::Kill(popup);
    popup.SetInteractable(true);
    AnimationUtils::FadeIn(popup);
}

void ProcessSetHeightManager::FadeOutFirstUsePopup() {
    platform::CanvasGroup& popup = *FirstUsePopup;
    if (!popup.gameObject().activeSelf()) {
        return;
    }
    // Closed once: a second press during the fade would restart it from full opacity.
    popup.SetInteractable(false);
    platform::Tweens::Kill(popup);
    AnimationUtils::FadeOut(popup, true);
}

void ProcessSetHeightManager::ShowMarkerOn(const Pose& raycastPose, const WallActor& wall,
                                           float height) {
    DistanceLabel->SetText(DistanceConverter::FormatDistance(GetArConfig(), height));
    Transform& marker = SetHeightPointer->transform();
    marker.SetPositionAndRotation(WorldPointOf(raycastPose), wall.transform().rotation());
    OrientMarker(marker, wall);
}

// The aimed point reaches the step with its y measured from the floor; the marker sits at the
// world point itself, on the wall.
Vec3 ProcessSetHeightManager::WorldPointOf(const Pose& raycastPose) const {
    Vec3 point = raycastPose.position;
    // No floor yet (or no longer) leaves the height as measured.
    if (const Transform* floor = ArManager->FloorTransform()) {
        point.y += floor->position().y;
    }
    return point;
}

// The marker lies flat on the wall and faces away from the camera, whichever side of the wall
// the user stands on.
void ProcessSetHeightManager::OrientMarker(Transform& marker, const WallActor& wall) {
    const Transform* camera = ArManager->GetCurrentCameraTransform();
    if (camera == nullptr) {
        return;
    }
    const float wallYaw = marker.localEulerAngles().y;
    marker.LookAt(*camera);
    float awayFromCamera = marker.localEulerAngles().y + 180.0f;
    if (awayFromCamera > 360.0f) {
        awayFromCamera -= 360.0f;
    }
    marker.SetRotation(wall.transform().rotation());
    const float gap = std::fabs(awayFromCamera - wallYaw);
    if (gap > 90.0f && gap < 270.0f) {
        Vec3 euler = marker.localEulerAngles();
        euler.y += 180.0f;
        marker.SetLocalEulerAngles(euler);
    }
}

}  // namespace orrin
