/*
 * Turns the aimed point on a wall into a confirmed room height. Enable either starts following the
 * aim or shows the introduction first, and isInit holds UpdateHeight back until HideFirstUsePopup
 * sets it. From then on UpdateHeight places the marker and stores currentHeight, which
 * OnHeightSetClick hands to CaptureProcessManager. A currentHeight of 0 means there is nothing to
 * confirm. SetHeightFromLidar fills the same field without any aiming.
 */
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

namespace {

// An unset or dead reference is skipped, so a scene may leave a control out.
void SetActive(const platform::Ref<platform::SceneObject>& object, bool active) {
    if (platform::SceneObject* live = object.get()) {
        live->SetActive(active);
    }
}

// The aimed point reaches the step with its y measured from the floor; the marker sits at the
// world point itself, on the wall.
Vec3 WorldPointOf(const Pose& raycastPose) {
    // With the floor at y = -1.4 and an aimed y of 2.5, the marker goes to y = 1.1. Without a
    // manager or a floor the y stays as it came.
    Vec3 point = raycastPose.position;
    if (const ArManager* arManager = ArManager::Find()) {
        if (const platform::Transform* floor = arManager->FloorTransform()) {
            point.y += floor->position().y;
        }
    }
    return point;
}

}  // namespace

// The depth-sensor prototype skips the introduction even on first use. The button is not shown
// here: UpdateHeight does that once an aim is high enough.
void ProcessSetHeightManager::Enable() {
    gameObject().SetActive(true);
    if (HasShownIntroduction() || GetAiConfig().IsLidarPrototypeEnabled) {
        SetActive(SetHeightPointer, true);
        isInit = true;
    } else {
        ShowIntroduction();
    }
    // The button stays hidden in this mode because UpdateHeight leaves it alone there too.
    if (GetArConfig().IsUsingTandorCircleMode) {
        Log("disabling set height");
        SetActive(SetHeightButton, false);
    }
}

void ProcessSetHeightManager::Disable() {
    gameObject().SetActive(false);
    SetActive(SetHeightPointer, false);
}

void ProcessSetHeightManager::UpdateHeight(const Pose& raycastPose, WallActor* attachedWallActor,
                                           float height) {
    if (!isInit) {
        return;
    }
    // A bad value changes nothing: the marker and currentHeight keep their last state.
    if (!std::isfinite(height)) {
        player().LogError("ProcessSetHeightManager: the aimed height is not a number");
        return;
    }
    const bool showMarker = height > MIN_HEIGHT_TO_SHOW;
    SetActive(SetHeightPointer, showMarker);
    if (!GetArConfig().IsUsingTandorCircleMode) {
        SetActive(SetHeightButton, showMarker);
    }
    // A height counts only with a wall and above the minimum: exactly 0.5 m is still refused.
    // Otherwise the zero below makes OnHeightSetClick ignore a press, so an older height cannot be
    // confirmed.
    if (attachedWallActor != nullptr && showMarker) {
        ShowMarkerOn(raycastPose, *attachedWallActor, height);
        currentHeight = height;
    } else {
        currentHeight = 0.0f;
    }
}

void ProcessSetHeightManager::OnHeightSetClick() {
    // Only the running step confirms: a control elsewhere must not move a later step back.
    if (!gameObject().activeInHierarchy()) {
        player().LogError("ProcessSetHeightManager: the height step is not running");
        return;
    }
    // Written as a negated comparison so that NaN is refused along with zero and negative heights.
    if (!(currentHeight > 0.0f)) {
        return;
    }
    CaptureProcessManager::Instance().OnHeightSet(currentHeight);
    VibrationHelper::Vibrate();
    SendEvent(AnalyticsConstants::EVENT_CEILING_SET);
}

void ProcessSetHeightManager::SetHeightFromLidar(float height) {
    if (!GetAiConfig().IsLidarPrototypeEnabled) {
        return;
    }
    if (!std::isfinite(height)) {
        player().LogError("ProcessSetHeightManager: the ceiling height is not a number");
        return;
    }
    // Stored without the minimum or the isInit check that aimed heights go through; a later
    // UpdateHeight that follows the aim overwrites it.
    currentHeight = height;
    SetActive(SetHeightPointer, false);
}

// Undoes what ShowIntroduction set up, through the same channel, host or own popup. The preference
// written last makes later calls of Enable skip the introduction.
void ProcessSetHeightManager::HideFirstUsePopup() {
    SetActive(HelpMessage, true);
    SetActive(SetHeightPointer, true);
    isInit = true;
    if (GetArConfig().IsUsingNativeAnimations) {
        nativeInterface->ToggleHelpMessage(ToString(HelpMessageTypes::SET_HEIGHT), false);
    } else {
        FadeOutFirstUsePopup();
    }
    PrefsHelper::Instance().WriteInt(PrefsHelper::PREFS_HAS_SHOWN_SET_HEIGHT, 1);
}

bool ProcessSetHeightManager::HasShownIntroduction() const {
    return PrefsHelper::Instance().ReadInt(PrefsHelper::PREFS_HAS_SHOWN_SET_HEIGHT) > 0;
}

void ProcessSetHeightManager::ShowIntroduction() {
    if (GetArConfig().IsUsingNativeAnimations) {
        nativeInterface->ToggleHelpMessage(ToString(HelpMessageTypes::SET_HEIGHT), true);
    } else {
        ShowFirstUsePopup();
    }
    // Hidden here because UpdateHeight returns early while isInit is false and so would not hide
    // them itself.
    SetActive(SetHeightPointer, false);
    SetActive(SetHeightButton, false);
    SetActive(HelpMessage, false);
    isInit = false;
}

void ProcessSetHeightManager::ShowFirstUsePopup() {
    platform::CanvasGroup* popup = FirstUsePopup.get();
    if (popup == nullptr) {
        return;
    }
    // A fade-out still running from an earlier step would deactivate the popup at its end.
    platform::Tweens::Kill(*popup);
    // FadeOutFirstUsePopup takes the input away, so a popup shown again needs it back.
    popup->SetInteractable(true);
    AnimationUtils::FadeIn(*popup);
}

void ProcessSetHeightManager::FadeOutFirstUsePopup() {
    platform::CanvasGroup* popup = FirstUsePopup.get();
    if (popup == nullptr || !popup->gameObject().activeSelf()) {
        return;
    }
    // Closed once: a second press during the fade would restart it from full opacity.
    popup->SetInteractable(false);
    // Ends a fade-in still under way, so that two tweens do not drive the same popup.
    platform::Tweens::Kill(*popup);
    AnimationUtils::FadeOut(*popup, true);
}

void ProcessSetHeightManager::ShowMarkerOn(const Pose& raycastPose, const WallActor& wall,
                                           float height) {
    if (platform::Text* label = DistanceLabel.get()) {
        label->SetText(DistanceConverter::FormatDistance(GetArConfig(), height));
    }
    platform::SceneObject* marker = SetHeightPointer.get();
    if (marker == nullptr) {
        return;
    }
    // The wall's rotation must be set before OrientMarker, which reads the marker's yaw as the
    // wall's.
    marker->transform().SetPositionAndRotation(WorldPointOf(raycastPose),
                                               wall.transform().rotation());
    OrientMarker(marker->transform(), wall);
}

// The marker lies flat on the wall and faces away from the camera, whichever side of the wall
// the user stands on.
void ProcessSetHeightManager::OrientMarker(Transform& marker, const WallActor& wall) {
    const ArManager* arManager = ArManager::Find();
    const Transform* camera =
        arManager != nullptr ? arManager->GetCurrentCameraTransform() : nullptr;
    if (camera == nullptr) {
        return;
    }
    // LookAt serves only to measure the yaw towards the camera; the wall's rotation is put back
    // before the marker is turned.
    const float wallYaw = marker.localEulerAngles().y;
    marker.LookAt(*camera);
    float awayFromCamera = marker.localEulerAngles().y + 180.0f;
    if (awayFromCamera > 360.0f) {
        awayFromCamera -= 360.0f;
    }
    marker.SetRotation(wall.transform().rotation());
    // A gap near 360 is a small angle across the wrap: yaws 5 and 355 differ by 350 here but by 10
    // in truth, so no turn. With a wall yaw of 10 and a camera yaw of 20, the away yaw is 200 and
    // the gap 190, so the marker turns by 180.
    const float gap = std::fabs(awayFromCamera - wallYaw);
    if (gap > 90.0f && gap < 270.0f) {
        Vec3 euler = marker.localEulerAngles();
        euler.y += 180.0f;
        marker.SetLocalEulerAngles(euler);
    }
}

}  // namespace orrin
