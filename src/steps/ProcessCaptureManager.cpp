#include "steps/ProcessCaptureManager.h"

#include <algorithm>
#include <utility>

#include "actors/DetectedCornerActor.h"
#include "bridge/AnimationUtils.h"
#include "bridge/ArCaptureConfig.h"
#include "bridge/PrefsHelper.h"
#include "bridge/VibrationHelper.h"
#include "capture/ArManager.h"
#include "capture/CaptureProcessManager.h"
#include "capture/WiringCheck.h"
#include "depth/ProcessLidarCapture.h"
#include "imaging/ARCapturer.h"
#include "imaging/CameraMovementDetector.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/HelpMessage.h"
#include "ui/QteButton.h"

namespace orrin {

// ---------------------------------------------------------------------------------------------
// Life cycle

// Everything below relies on these references, so they are checked here once. A step the scene
// left short stays inactive: each entry point returns at once and its error line is all it does.
void ProcessCaptureManager::Awake() {
    TandorComponent::Awake();
    unwired_ = !WiringCheck("ProcessCaptureManager")
                    .Require(ArManager, "ArManager")
                    .Require(CaptureProcessManager, "CaptureProcessManager")
                    .Require(AddCornerButton, "AddCornerButton")
                    .Require(UndoButton, "UndoButton")
                    .Require(DisableTandorCircleButton, "DisableTandorCircleButton")
                    .Require(DisableTandorCircleButtonImage, "DisableTandorCircleButtonImage")
                    .Require(CloseRoomButton, "CloseRoomButton")
                    .Require(FirstUsePopup, "FirstUsePopup")
                    .Require(ReadyToGoMessage, "ReadyToGoMessage")
                    .Require(HelpInstructionsMessage, "HelpInstructionsMessage")
                    .Require(CaptureWarningMessage, "CaptureWarningMessage")
                    .Require(DoorButtonImage, "DoorButtonImage")
                    .Require(AddDoorLabel, "AddDoorLabel")
                    .Require(ProcessLidarCapture, "ProcessLidarCapture")
                    .Require(AddCornerQteButton, "AddCornerQteButton")
                    .Report(player());
}

void ProcessCaptureManager::Init() {
    if (unwired_) {
        return;
    }
    StartCoroutine(RunInit());
}

platform::Task ProcessCaptureManager::RunInit() {
    timeBeforeAutoAddingCorner = TimeToAutoAddCorner();
    arCaptureConfig = ArManager->CaptureConfig;
    if (!arCaptureConfig) {
        player().LogError("ProcessCaptureManager.Init: the AR controller has no configuration");
        co_return;
    }
    ApplyButtonModes();
    RefreshDoorFace();

    if (HasSeenFirstUse()) {
        isFirstUseShown = false;
        FirstUsePopup->gameObject().SetActive(false);
        ShowReadyToGoOnce();
        ShowCaptureButtons();
        nativeInterface->ToggleHelpMessage("", false);
        ProcessLidarCapture->Init();
    } else {
        platform::Task introduction = InitForFirstUse();
        co_await std::move(introduction);
    }
    if (platform::Transform* camera = ArManager->GetCurrentCameraTransform()) {
        cameraMovementDetector = camera->gameObject().GetComponent<CameraMovementDetector>();
    }
    SendInitEvents();
}

// The add-corner button gives way to the countdown in Tandor-circle mode; the undo button waits
// for the buttons to appear together.
void ProcessCaptureManager::ApplyButtonModes() {
    if (arCaptureConfig->IsUsingTandorCircleMode) {
        // Shown again with the capture buttons if the user had switched the circle off.
        AddCornerButton->SetActive(false);
        DisableTandorCircleButton->SetActive(true);
    } else {
        DisableTandorCircleButton->SetActive(false);
    }
    UndoButton->SetActive(false);
    HideCountdownButtonAtOnce();
}

bool ProcessCaptureManager::HasSeenFirstUse() const {
    const PrefsHelper prefs = PrefsHelper::Of(player());
    const bool seen = prefs.ReadInt(PrefsHelper::PREFS_FIRST_USE) != 0;
    if (!IsLidarPrototypeEnabled()) {
        return seen;
    }
    return seen && prefs.ReadInt(PrefsHelper::PREFS_LIDAR_FIRST_USE) != 0;
}

// Once per life of this step object: the banner, then the instructions after it.
void ProcessCaptureManager::ShowReadyToGoOnce() {
    HelpMessage& banner = *ReadyToGoMessage;
    if (IsLidarPrototypeEnabled()) {
        banner.Hide();
        return;
    }
    if (hasDisplayedReadyToGoMessage) {
        return;
    }
    hasDisplayedReadyToGoMessage = true;
    banner.gameObject().SetActive(true);
    StartCoroutine(banner.Show(HELP_DURATION));
    HelpInstructionsMessage->ScheduleShow(HELP_DURATION, GetString("ar_instructions_ready_to_go"));
}

void ProcessCaptureManager::SendInitEvents() {
    SendEvent("OrrinCapture::InitCompleted");
    if (arCaptureConfig->IsWindoorsEnabled) {
        SendEvent("OrrinCapture::WithAi");
    }
    if (arCaptureConfig->IsUsingTandorCircleMode) {
        SendEvent("OrrinCapture::WithCornerDetection");
    }
}

// The aim corner is left as the AR controller shows it: corners can still be placed while the
// introduction is up (the door button, the countdown), and the aim is the only sign of where.
platform::Task ProcessCaptureManager::InitForFirstUse() {
    if (unwired_) {
        co_return;
    }
    // The aim comes back with the capture buttons, once the introduction is closed.
    ArManager->ShowOrHideAimCorner(false);
    const bool lidar = IsLidarPrototypeEnabled();
    if (lidar) {
        // The depth-sensor introduction is the depth-sensor step's own; the module has no
        // popup for it, so the buttons come at once whoever draws the animations.
        ShowCaptureButtons();
        ProcessLidarCapture->Init();
    } else if (arCaptureConfig->IsUsingNativeAnimations) {
        isFirstUseShown = true;
        co_await platform::Wait(NATIVE_FIRST_USE_DELAY);
        nativeInterface->ToggleHelpMessage("FIRST_CAPTURE", true);
    } else {
        isFirstUseShown = true;
        AnimationUtils::FadeIn(*FirstUsePopup);
    }
    OnFirstUseSeen();
}

void ProcessCaptureManager::OnFirstUseSeen() {
    ReadyToGoMessage->Hide();
    PrefsHelper::Of(player()).WriteInt(PrefsHelper::PREFS_FIRST_USE, 1);
}

void ProcessCaptureManager::HideFirstUsePopup() {
    // The host reports every help it closes, the AR controller's own among them; only an open
    // introduction brings the buttons (and the depth-sensor step) in, and only once.
    if (unwired_ || !isFirstUseShown) {
        return;
    }
    isFirstUseShown = false;
    if (platform::CanvasGroup& popup = *FirstUsePopup; popup.gameObject().activeSelf()) {
        platform::Tweens::Kill(popup);
        AnimationUtils::FadeOut(popup, true);
    }
    ShowCaptureButtons();
    ProcessLidarCapture->Init();
}

void ProcessCaptureManager::ShowCaptureButtons() {
    // Before Init there is no configuration to say which buttons the mode has.
    if (unwired_ || !arCaptureConfig) {
        return;
    }
    if (!arCaptureConfig->IsUsingTandorCircleMode || ArManager->IsTandorCircleDisabled) {
        PopInAddCornerButton();
    }
    FadeInUndoButton();
    if (arCaptureConfig->IsWindoorsEnabled && arCaptureConfig->IsUsingTandorCircleMode) {
        // Camera frames go to the host's recogniser from now on; its corners come back as
        // reports the AR controller places.
        if (orrin::ARCapturer* capturer = ARCapturer.get()) {
            capturer->StartCornerDetection();
        } else {
            player().LogError(
                "ProcessCaptureManager: no ARCapturer: the corner detection cannot start");
        }
    }
    VibrationHelper::Vibrate();
    ArManager->ShowOrHideAimCorner(true);
}

void ProcessCaptureManager::PopInAddCornerButton() {
    platform::SceneObject& button = *AddCornerButton;
    button.SetActive(true);
    platform::Tweens::Kill(button);
    button.transform().SetLocalScale(platform::Vec3::zero());
    platform::Tweens::Scale(button.transform(), 1.0f, BUTTON_POP_DURATION)
        .SetEase(platform::Ease::OutBack);
}

// The undo button's opacity tells whether an undo would do anything, so it fades in to the
// level the state machine gives it rather than to full.
void ProcessCaptureManager::FadeInUndoButton() {
    UndoButton->SetActive(true);
    if (auto* group = UndoButton->GetComponentInChildren<platform::CanvasGroup>()) {
        platform::Tweens::Kill(*group);
        group->SetAlpha(0.0f);
    }
    CaptureProcessManager->UpdateUndoState();
}

void ProcessCaptureManager::Disable() {
    if (unwired_) {
        return;
    }
    ArManager->RemoveAllDetectedCorners();
    if (IsLidarPrototypeEnabled()) {
        ProcessLidarCapture->Disable();
    }
}

// ---------------------------------------------------------------------------------------------
// Each frame

void ProcessCaptureManager::Update() {
    if (unwired_) {
        return;
    }
    RefreshDoorFace();
    if (!IsTandorCircleInForce()) {
        return;
    }
    UpdateTandorCircle(ArManager->GetAimedDetectedCorner());
}

bool ProcessCaptureManager::IsTandorCircleInForce() const {
    return !unwired_ && arCaptureConfig && arCaptureConfig->IsUsingTandorCircleMode &&
           !ArManager->IsTandorCircleDisabled;
}

void ProcessCaptureManager::UpdateTandorCircle(DetectedCornerActor* aimed) {
    if (unwired_) {
        return;
    }
    if (aimed != nullptr) {
        if (isAutoMarkingCorner) {
            UpdateTandorCircleCorner(*aimed);
            if (!gameObject().activeInHierarchy()) {
                return;  // the countdown closed the room: this step is over
            }
        } else {
            isAutoMarkingCorner = true;
            timeBeforeAutoAddingCorner = TimeToAutoAddCorner();
            ArManager->StartToUseAutoDetectCorner();
        }
    } else if (isAutoMarkingCorner) {
        isAutoMarkingCorner = false;
    }

    if (isAutoMarkingCorner) {
        AddCornerQteButton->Show();
        return;
    }
    AddCornerQteButton->Hide();
    if (IsAnyHelpShowing() || IsLidarPrototypeEnabled()) {
        return;
    }
    ShowPitchHelp();
}

void ProcessCaptureManager::UpdateTandorCircleCorner(DetectedCornerActor& aimed) {
    const float total = TimeToAutoAddCorner();
    timeBeforeAutoAddingCorner -= player().deltaTime();
    AddCornerQteButton->SetProgress(timeBeforeAutoAddingCorner, total);
    aimed.SetAddCornerProgress(std::max(timeBeforeAutoAddingCorner, 0.0f), total);
    if (timeBeforeAutoAddingCorner > 0.0f) {
        return;
    }
    if (aimed.IsClosingCorner) {
        CloseRoomButton->Press();
    } else {
        OnAddCornerClick(false, true);
    }
    isAutoMarkingCorner = false;
    AddCornerQteButton->StartFilledAnimation();
    ArManager->OnDetectedCornerUsed();
}

// Looking down steeply means standing against a wall; looking up means the aim left the floor;
// a level, still camera is ready to mark a corner.
void ProcessCaptureManager::ShowPitchHelp() {
    platform::Transform* camera = ArManager->GetCurrentCameraTransform();
    if (camera == nullptr) {
        return;
    }
    const float pitch = camera->eulerAngles().x;
    if (pitch <= 90.0f && pitch > arCaptureConfig->AngleForAimAtFeet) {
        ShowHelp(*CaptureWarningMessage, "ar_help_too_close_to_wall");
    } else if (pitch > 270.0f) {
        ShowHelp(*CaptureWarningMessage, "ar_help_aim_on_floor");
    } else if (CameraMovementDetector* detector = cameraMovementDetector.get();
               detector != nullptr && detector->IsStill) {
        ShowHelp(*HelpInstructionsMessage, "ar_instructions_ready_to_go");
        detector->DisableForAWhile();
    }
}

bool ProcessCaptureManager::IsAnyHelpShowing() const {
    for (const HelpMessage* banner :
         {ReadyToGoMessage.get(), HelpInstructionsMessage.get(), CaptureWarningMessage.get()}) {
        if (banner->IsShowing()) {
            return true;
        }
    }
    return false;
}

void ProcessCaptureManager::ShowHelp(HelpMessage& banner, std::string_view key) {
    StartCoroutine(banner.Show(GetString(key), HELP_DURATION));
}

void ProcessCaptureManager::HideCountdownButtonAtOnce() {
    if (!AddCornerQteButton->isShowingFilledAnimation()) {
        AddCornerQteButton->gameObject().SetActive(false);
    }
    isAutoMarkingCorner = false;
}

// ---------------------------------------------------------------------------------------------
// Buttons

void ProcessCaptureManager::OnAddCornerClick(bool isDoor) {
    if (!unwired_ && IsLidarPrototypeEnabled() && ProcessLidarCapture->IsInWallMode) {
        return;
    }
    OnAddCornerClick(isDoor, false);
}

void ProcessCaptureManager::OnAddDoorClick() {
    OnAddCornerClick(true);
}

void ProcessCaptureManager::OnAddCornerClick(bool isDoor, bool isAiCorner) {
    if (unwired_) {
        return;
    }
    if (!isAiCorner) {
        timeBeforeAutoAddingCorner = TimeToAutoAddCorner();
    }
    orrin::ArManager& arManager = *ArManager;
    if (arManager.CheckIfAnyCornerIsTooClose()) {
        ShowHelp(*HelpInstructionsMessage, "DuplicateCorner");
        return;
    }
    // No aim, or a press on the first corner that closed the room instead: no corner was
    // placed, so there is nothing to report and the door button keeps what it said.
    const int cornersBefore = arManager.GetCornersCount();
    if (!arManager.OnAddCornerClick(isDoor, isAiCorner) ||
        arManager.GetCornersCount() <= cornersBefore) {
        return;
    }
    RefreshDoorFace();
    ReportAddedCorner(isAiCorner);
    EndReadyToGoOnFirstCorner();
    if (IsLidarPrototypeEnabled()) {
        ProcessLidarCapture->OnManualCornerAdded();
    }
    VibrationHelper::Vibrate();
}

void ProcessCaptureManager::ReportAddedCorner(bool isAiCorner) {
    SendEvent("OrrinCapture::CornerAdded");
    if (isAiCorner) {
        SendEvent("OrrinCapture::AutoCornerAdded");
    }
    const int count = ArManager->GetCornersCount();
    if (count == 1 && !IsLidarPrototypeEnabled()) {
        ShowHelp(*HelpInstructionsMessage, "ar_ai_mark_another_corner");
        SendEvent("OrrinCapture::FirstCornerAdded");
    } else if (count == 2) {
        SendEvent("OrrinCapture::SecondCornerAdded");
    } else if (count == 3) {
        SendEvent("OrrinCapture::ThirdCornerAdded");
    }
}

void ProcessCaptureManager::EndReadyToGoOnFirstCorner() {
    HelpMessage& banner = *ReadyToGoMessage;
    if (!banner.gameObject().activeSelf()) {
        return;
    }
    FirstUsePopup->gameObject().SetActive(false);
    banner.Hide();
    HelpInstructionsMessage->CancelScheduledMessage();
}

void ProcessCaptureManager::RefreshDoorFace() {
    const bool doorIsOpen = ArManager->IsLastCornerStartOfDoor();
    if (doorFaceShowsOpenDoor == doorIsOpen) {
        return;
    }
    doorFaceShowsOpenDoor = doorIsOpen;
    AddDoorLabel->SetText(GetString(doorIsOpen ? "Capture_StopDoor" : "Capture_StartDoor"));
    DoorButtonImage->SetSprite(doorIsOpen ? StartDoorSprite : EndDoorSprite);
}

void ProcessCaptureManager::OnToggleTandorCircleClick() {
    if (unwired_) {
        return;
    }
    orrin::ArManager& arManager = *ArManager;
    arManager.IsTandorCircleDisabled = !arManager.IsTandorCircleDisabled;
    const bool disabled = arManager.IsTandorCircleDisabled;
    if (disabled) {
        arManager.RemoveAllDetectedCorners();
        isAutoMarkingCorner = false;
        AddCornerQteButton->Hide();
    }
    // With the circle off, corners are added by hand as outside circle mode; the button would
    // otherwise stay hidden for the rest of the step. It appears with the other capture
    // buttons when the introduction is still up.
    if (disabled && !isFirstUseShown && UndoButton->activeSelf()) {
        PopInAddCornerButton();
    } else if (!disabled) {
        platform::SceneObject& button = *AddCornerButton;
        platform::Tweens::Kill(button);
        button.SetActive(false);
    }
    DisableTandorCircleButtonImage->SetSprite(disabled ? DisabledTandorCircleButtonSprite
                                                       : EnabledTandorCircleButtonSprite);
    ToastWithTranslation(disabled ? "Capture_AutoHintDisabled" : "Capture_AutoHintEnabled");
}

void ProcessCaptureManager::CanCloseRoom(bool canCloseRoom) {
    if (unwired_) {
        return;
    }
    if (canCloseRoom && !isCloseRoomButtonShown() && arCaptureConfig &&
        arCaptureConfig->IsUsingTandorCircleMode) {
        ArManager->CreateFirstCornerToCloseRoom();
    }
    CloseRoomButton->gameObject().SetActive(canCloseRoom);
}

bool ProcessCaptureManager::isCloseRoomButtonShown() const {
    return !unwired_ && CloseRoomButton->gameObject().activeSelf();
}

// ---------------------------------------------------------------------------------------------
// Configuration

bool ProcessCaptureManager::IsLidarPrototypeEnabled() const {
    return arCaptureConfig && arCaptureConfig->AiConfig.IsLidarPrototypeEnabled;
}

float ProcessCaptureManager::TimeToAutoAddCorner() const {
    return GetAiConfig().TimeToAutoAddCorner;
}

}  // namespace orrin
