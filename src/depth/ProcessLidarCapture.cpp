#include "depth/ProcessLidarCapture.h"

#include <string>

#include "actors/CornerActor.h"
#include "bridge/AiConfig.h"
#include "bridge/AnimationUtils.h"
#include "bridge/ArCaptureConfig.h"
#include "bridge/CaptureLayers.h"
#include "bridge/PrefsHelper.h"
#include "capture/ArManager.h"
#include "capture/CaptureProcessManager.h"
#include "capture/CaptureState.h"
#include "capture/VectorExtensions.h"
#include "capture/WiringCheck.h"
#include "depth/AiPlaneManager.h"
#include "depth/LidarPlaneActor.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/HelpMessage.h"
#include "ui/QteButton.h"

namespace orrin {

using platform::Vec3;

namespace {
// The debug label's status slot for the texts that carry no status.
constexpr int kNoWallStatus = -2;
constexpr int kPointingStatus = -3;
}  // namespace

// ---------------------------------------------------------------------------------------------
// Life cycle

void ProcessLidarCapture::Awake() {
    TandorComponent::Awake();
    unwired_ = !WiringCheck("ProcessLidarCapture")
                    .Require(ArManager, "ArManager")
                    .Require(AiPlaneManager, "AiPlaneManager")
                    .Require(LidarUi, "LidarUi")
                    .Require(AddWallQteButton, "AddWallQteButton")
                    .Require(LidarCeilingGrid, "LidarCeilingGrid")
                    .Require(WallAimCursor, "WallAimCursor")
                    .Require(WallAimCursorImage, "WallAimCursorImage")
                    .Require(WallAimCursorAnimation, "WallAimCursorAnimation")
                    .Require(WallAimHint, "WallAimHint")
                    .Require(CornerAimHint, "CornerAimHint")
                    .Require(AimAtCeilingMessage, "AimAtCeilingMessage")
                    .Require(WrongWallAngleMessage, "WrongWallAngleMessage")
                    .Require(CeilingConfirmedMessage, "CeilingConfirmedMessage")
                    .Require(AutoWallFirstConfirmed, "AutoWallFirstConfirmed")
                    .Require(AutoWallFourthConfirmed, "AutoWallFourthConfirmed")
                    .Require(AutoWallCornerMessage, "AutoWallCornerMessage")
                    .Require(DisableTandorCircleButton, "DisableTandorCircleButton")
                    .Require(DebugLabel, "DebugLabel")
                    .Report(player());
}

void ProcessLidarCapture::Start() {
    if (unwired_ || !GetAiConfig().IsLidarPrototypeEnabled) {
        StandDown();
    }
}

void ProcessLidarCapture::StandDown() {
    if (auto* ui = LidarUi.get()) {
        ui->SetActive(false);
    }
    SetEnabled(false);
}

void ProcessLidarCapture::Init() {
    if (unwired_) {
        return;
    }
    timeBeforeAutoAddingCorner = TimeToAutoAddCorner();
    for (LidarPlaneActor* wall : AiPlaneManager->GetListConfirmedWallActors()) {
        wall->Show();
    }
}

void ProcessLidarCapture::Disable() {
    if (unwired_) {
        return;
    }
    EndWallModeQuietly();
    for (LidarPlaneActor* wall : AiPlaneManager->GetListConfirmedWallActors()) {
        wall->Hide();
    }
}

// ---------------------------------------------------------------------------------------------
// Each frame

void ProcessLidarCapture::Update() {
    if (unwired_) {
        return;
    }
    // The host's session message may turn the depth-sensor capture off after the start.
    if (!GetAiConfig().IsLidarPrototypeEnabled) {
        if (IsInWallMode) {
            ArManager->ShowOrHideAimCorner(true);
            ArManager->ShowOrHideAimWall(true);
        }
        EndWallModeQuietly();
        StandDown();
        return;
    }
    // The step runs beside the corner step only; once the room is closed no wall is aimed at.
    if (ArManager->CaptureProcessManager->CurrentCaptureState != CaptureState::Corners) {
        if (IsInWallMode || AiPlaneManager->CanAddWalls) {
            EndWallModeQuietly();
        }
        return;
    }
    if (IsWallModeWanted()) {
        UpdateWallMode();
    } else {
        LeaveWallMode();
    }
    if (isAutoMarkingCorner) {
        AddWallQteButton->Show();
    } else {
        AddWallQteButton->Hide();
    }
}

// Looking above the floor's horizon sends the floor aim far away.
bool ProcessLidarCapture::IsWallModeWanted() const {
    const CornerActor* aim = ArManager->AimCorner.get();
    const platform::Transform* camera = ArManager->GetCurrentCameraTransform();
    if (aim == nullptr || camera == nullptr) {
        return false;
    }
    return VectorExtensions::DistanceOnXZOnly(camera->position(), aim->transform().position()) >=
           WALL_MODE_DISTANCE;
}

void ProcessLidarCapture::LeaveWallMode() {
    WallAimCursor->SetActive(false);
    WallAimHint->Hide();
    // The circle button is the corner step's, shown only in circle mode.
    if (GetArConfig().IsUsingTandorCircleMode && !DisableTandorCircleButton->activeSelf()) {
        if (auto* group = DisableTandorCircleButton->GetComponent<platform::CanvasGroup>()) {
            AnimationUtils::FadeIn(*group);
        } else {
            DisableTandorCircleButton->SetActive(true);
        }
    }
    if (IsInWallMode) {
        AimAtCeilingMessage->gameObject().SetActive(false);
        orrin::ArManager& arManager = *ArManager;
        arManager.ShowOrHideAimCorner(true);
        arManager.ShowOrHideAimWall(true);
        if (CornerActor* aim = arManager.AimCorner.get()) {
            if (platform::ParticleSystem* particles = aim->LidarShowAnimation.get()) {
                particles->Play();
            }
        }
        ShowTransitionHint(false);
    }
    AiPlaneManager->CanAddWalls = false;
    IsInWallMode = false;
    isAutoMarkingCorner = false;
    StopAimingAtWall();
}

// Out of the corner step: no cursor, no countdown and no wall intersected, and the aim left as
// the AR controller has it.
void ProcessLidarCapture::EndWallModeQuietly() {
    WallAimCursor->SetActive(false);
    AimAtCeilingMessage->gameObject().SetActive(false);
    AiPlaneManager->CanAddWalls = false;
    IsInWallMode = false;
    isAutoMarkingCorner = false;
    StopAimingAtWall();
    // Without the depth-sensor capture at the start, the interface never woke.
    if (QteButton& countdown = *AddWallQteButton; countdown.gameObject().activeInHierarchy()) {
        countdown.Hide();
    }
}

void ProcessLidarCapture::UpdateWallMode() {
    WallAimCursor->SetActive(true);
    DisableTandorCircleButton->SetActive(false);
    orrin::ArManager& arManager = *ArManager;
    arManager.ShowOrHideAimCorner(false);
    arManager.ShowOrHideAimWall(false);
    if (!IsInWallMode) {
        WallAimCursorAnimation->Restart();
        CornerAimHint->Hide();
        if (AiPlaneManager->CeilingPlane) {
            ShowTransitionHint(true);
        }
    }
    AiPlaneManager->CanAddWalls = true;
    IsInWallMode = true;
    AimCheck();
    if (AiPlaneManager->CeilingPlane && !hasACeiling) {
        OnCeilingFound();
    }
}

void ProcessLidarCapture::ShowTransitionHint(bool toWallMode) {
    PrefsHelper prefs = PrefsHelper::Of(player());
    const int shown = prefs.ReadInt(PrefsHelper::PREFS_LIDAR_TRANSITION_MESSAGES);
    if (shown >= NUMBER_OF_TRANSITIONS_MESSAGES) {
        return;
    }
    if (toWallMode) {
        ShowHint(*WallAimHint, "ar_lidar_aim_at_walls", TRANSITION_HINT_DURATION);
    } else {
        ShowHint(*CornerAimHint, "ar_lidar_aim_at_floor", TRANSITION_HINT_DURATION);
    }
    prefs.WriteInt(PrefsHelper::PREFS_LIDAR_TRANSITION_MESSAGES, shown + 1);
}

void ProcessLidarCapture::AimCheck() {
    WallAimCursorImage->SetAlpha(1.0f);
    platform::CanvasGroup& ceilingPrompt = *AimAtCeilingMessage;
    if (!AiPlaneManager->CeilingPlane) {
        if (!ceilingPrompt.gameObject().activeSelf()) {
            AnimationUtils::FadeIn(ceilingPrompt);
        }
    } else {
        ceilingPrompt.gameObject().SetActive(false);
    }

    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(ArManager->GetCameraRay(), WALL_RAY_DISTANCE,
                                    platform::Layers::Mask(CaptureLayers::kArWallPlane), hit)) {
        SetDebugLabel("Not looking at a wall");
        lastDebugStatus_ = kNoWallStatus;
        WallAimCursorImage->SetSprite(WallAimIconGeneric);
        StopAimingAtWall();
        isAutoMarkingCorner = false;
        return;
    }
    WallAimCursorImage->SetSprite(WallAimIconWall);
    platform::SceneObject* object = hit.gameObject();
    LidarPlaneActor* wall = object != nullptr ? object->GetComponent<LidarPlaneActor>() : nullptr;
    if (wall != currentlyAimedAtWallActor.get()) {
        StopAimingAtWall();
        currentlyAimedAtWallActor = wall;
        if (wall != nullptr) {
            wall->Show();
        }
    }
    const PlaneConfirmableStatus status = AiPlaneManager->IsWallConfirmable(wall);
    if (status == PlaneConfirmableStatus::Confirmable && wall != nullptr) {
        OnConfirmableWallAimed(*wall);
        return;
    }
    if (wall != nullptr) {
        if (lastDebugStatus_ != static_cast<int>(status)) {
            lastDebugStatus_ = static_cast<int>(status);
            DebugLabel->SetText("Pointing at a non-confirmable wall: " +
                                std::string(PlaneConfirmableStatusName(status)));
        }
        if (status == PlaneConfirmableStatus::WrongAngle && !WrongWallAngleMessage->IsShowing()) {
            ShowHint(*WrongWallAngleMessage, "ar_lidar_wrong_wall_angle", HINT_DURATION);
            isAutoMarkingCorner = false;
            return;
        }
    } else {
        SetDebugLabel("Pointing at a wall");
        lastDebugStatus_ = kPointingStatus;
    }
    isAutoMarkingCorner = false;
    if (status == PlaneConfirmableStatus::AlreadyConfirmed) {
        WallAimCursorImage->SetAlpha(0.5f);
    }
}

void ProcessLidarCapture::OnConfirmableWallAimed(LidarPlaneActor& wall) {
    SetDebugLabel("Loooking at a confirmable wall");
    lastDebugStatus_ = static_cast<int>(PlaneConfirmableStatus::Confirmable);
    const float total = TimeToAutoAddCorner();
    if (!isAutoMarkingCorner) {
        isAutoMarkingCorner = true;
        timeBeforeAutoAddingCorner = total;
        wall.Show();
        return;
    }
    timeBeforeAutoAddingCorner -= player().deltaTime();
    AddWallQteButton->SetProgress(timeBeforeAutoAddingCorner, total);
    if (timeBeforeAutoAddingCorner <= 0.0f) {
        ConfirmAimedWall(wall);
    }
}

void ProcessLidarCapture::ConfirmAimedWall(LidarPlaneActor& wall) {
    orrin::AiPlaneManager& planes = *AiPlaneManager;
    planes.ConfirmWall(wall);
    AddWallQteButton->StartFilledAnimation();
    isAutoMarkingCorner = false;
    planes.OnWallConfirmed(wall);
    const size_t confirmed = planes.GetListConfirmedWallActors().size();
    if (confirmed == 1) {
        if (CeilingConfirmedMessage->IsShowing()) {
            CeilingConfirmedMessage->Hide();
        }
        ShowHint(*AutoWallFirstConfirmed, "ar_lidar_first_wall_confirmed", HINT_DURATION);
    } else if (confirmed == 4 && planes.AreWallsClosable()) {
        ShowHint(*AutoWallFourthConfirmed, "ar_lidar_fourth_wall_confirmed", HINT_DURATION);
    }
    SendEvent("OrrinCapture::LidarWallConfirmed");
}

void ProcessLidarCapture::OnCeilingFound() {
    platform::Transform& grid = LidarCeilingGrid->transform();
    Vec3 position = grid.localPosition();
    position.y = AiPlaneManager->CeilingPlane->transform().localPosition().y;
    grid.SetLocalPosition(position);
    LidarCeilingGrid->SetActive(false);
    AddWallQteButton->gameObject().SetActive(true);
    AddWallQteButton->StartFilledAnimation();
    ArManager->OnLidarCeilingFound();
    ShowHint(*CeilingConfirmedMessage, "ar_lidar_ceiling_confirmed", HINT_DURATION);
    hasACeiling = true;
}

// ---------------------------------------------------------------------------------------------
// Calls from the corner step and the plane manager

void ProcessLidarCapture::OnManualCornerAdded() {
    if (unwired_) {
        return;
    }
    AiPlaneManager->OnManualCornerAdded();
    SendEvent("OrrinCapture::LidarManualCorner");
}

void ProcessLidarCapture::UndoLastConfirmedWall() {
    if (unwired_) {
        return;
    }
    AiPlaneManager->UndoLastWallConfirmation();
}

void ProcessLidarCapture::OnAutoWallCornerDetected(const platform::Pose& pose) {
    if (unwired_) {
        return;
    }
    orrin::ArManager& arManager = *ArManager;
    if (arManager.CheckIfAnyCornerIsTooClose(pose.position)) {
        Log(GetString("DuplicateCorner"));
        return;
    }
    arManager.AddCorner(pose, false, false);
    if (!AutoWallFourthConfirmed->IsShowing()) {
        ShowHint(*AutoWallCornerMessage, "ar_lidar_corner_from_walls", HINT_DURATION);
    }
    SendEvent("OrrinCapture::LidarAutoWallCorner");
}

LidarPlaneActor* ProcessLidarCapture::aimedWall() const {
    return currentlyAimedAtWallActor.get();
}

// ---------------------------------------------------------------------------------------------
// Helpers

void ProcessLidarCapture::StopAimingAtWall() {
    if (LidarPlaneActor* wall = currentlyAimedAtWallActor.get()) {
        wall->HideIfNotConfirmed();
    }
    currentlyAimedAtWallActor = nullptr;
}

void ProcessLidarCapture::SetDebugLabel(std::string_view text) {
    DebugLabel->SetText(text);
}

void ProcessLidarCapture::ShowHint(HelpMessage& hint, std::string_view key, float seconds) {
    hint.gameObject().SetActive(true);
    StartCoroutine(hint.Show(GetString(key), seconds));
}

float ProcessLidarCapture::TimeToAutoAddCorner() const {
    return GetAiConfig().TimeToAutoAddCorner;
}

}  // namespace orrin
