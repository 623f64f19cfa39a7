#include "steps/ProcessCaptureManager.h"

#include <utility>

#include "actors/DetectedCornerActor.h"
#include "bridge/AnimationUtils.h"
#include "bridge/ArCaptureConfig.h"
#include "bridge/PrefsHelper.h"
#include "bridge/VibrationHelper.h"
#include "capture/ArManager.h"
#include "capture/CaptureProcessManager.h"
#include "depth/ProcessLidarCapture.h"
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

namespace {

void SetActive(platform::SceneObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Life cycle

void ProcessCaptureManager::Awake() {
    TandorComponent::Awake();
    // The undo button and the depth-sensor step are made after this step's interface; the
    // state machine holds both. The undo button is still hidden when this step first wakes, so
    // a search by name would not find it.
    if (auto* process = CaptureProcessManager::Find()) {
        if (!UndoButton) {
            UndoButton = process->UndoButton;
        }
        if (!ProcessLidarCapture) {
            ProcessLidarCapture = process->ProcessLidarCapture;
        }
    }
    if (!AddCornerButton || !UndoButton || !CloseRoomButton || !FirstUsePopup ||
        !ReadyToGoMessage || !HelpInstructionsMessage || !CaptureWarningMessage ||
        !DoorButtonImage || !AddDoorLabel || !DisableTandorCircleButton ||
        !DisableTandorCircleButtonImage || !AddCornerQteButton) {
        player().LogError("ProcessCaptureManager: the corner step's interface is not all wired");
    }
}

void ProcessCaptureManager::Init() {
    StartCoroutine(RunInit());
}

platform::Task ProcessCaptureManager::RunInit() {
    timeBeforeAutoAddingCorner = TimeToAutoAddCorner();
    arCaptureConfig = ArManager::Instance().CaptureConfig;
    if (!arCaptureConfig) {
        player().LogError("ProcessCaptureManager.Init: the AR controller has no configuration");
        co_return;
    }
    ApplyButtonModes();
    RefreshDoorFace();

    if (HasSeenFirstUse()) {
        isFirstUseShown = false;
        SetActive(FirstUsePopup ? &FirstUsePopup->gameObject() : nullptr, false);
        ShowReadyToGoOnce();
        ShowCaptureButtons();
        nativeInterface->ToggleHelpMessage("", false);
        if (auto* lidar = ProcessLidarCapture.get()) {
            lidar->Init();
        }
    } else {
        platform::Task introduction = InitForFirstUse();
        co_await std::move(introduction);
    }
    if (platform::Transform* camera = ArManager::Instance().GetCurrentCameraTransform()) {
        cameraMovementDetector = camera->gameObject().GetComponent<CameraMovementDetector>();
    }
    SendInitEvents();
}

// The add-corner button gives way to the countdown in Tandor-circle mode; the undo button waits
// for the buttons to appear together.
void ProcessCaptureManager::ApplyButtonModes() {
    if (arCaptureConfig->IsUsingTandorCircleMode) {
        SetActive(AddCornerButton.get(), false);
        SetActive(DisableTandorCircleButton.get(), true);
    } else {
        SetActive(DisableTandorCircleButton.get(), false);
    }
    SetActive(UndoButton.get(), false);
    HideCountdownButtonAtOnce();
}

bool ProcessCaptureManager::HasSeenFirstUse() const {
    const PrefsHelper& prefs = PrefsHelper::Instance();
    const bool seen = prefs.ReadInt(PrefsHelper::PREFS_FIRST_USE) != 0;
    if (!IsLidarPrototypeEnabled()) {
        return seen;
    }
    return seen && prefs.ReadInt(PrefsHelper::PREFS_LIDAR_FIRST_USE) != 0;
}

// Once per life of this step object: the banner, then the instructions after it.
void ProcessCaptureManager::ShowReadyToGoOnce() {
    HelpMessage* banner = ReadyToGoMessage.get();
    if (IsLidarPrototypeEnabled()) {
        if (banner != nullptr) {
            banner->Hide();
        }
        return;
    }
    if (hasDisplayedReadyToGoMessage || banner == nullptr) {
        return;
    }
    hasDisplayedReadyToGoMessage = true;
    banner->gameObject().SetActive(true);
    StartCoroutine(banner->Show(HELP_DURATION));
    if (auto* instructions = HelpInstructionsMessage.get()) {
        instructions->ScheduleShow(HELP_DURATION, GetString("ar_instructions_ready_to_go"));
    }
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
    // The aim comes back with the capture buttons, once the introduction is closed.
    ArManager::Instance().ShowOrHideAimCorner(false);
    const bool lidar = IsLidarPrototypeEnabled();
    if (lidar) {
        // The depth-sensor introduction is the depth-sensor step's own; the module has no
        // popup for it, so the buttons come at once whoever draws the animations.
        ShowCaptureButtons();
        if (auto* lidarStep = ProcessLidarCapture.get()) {
            lidarStep->Init();
        }
    } else if (arCaptureConfig->IsUsingNativeAnimations) {
        isFirstUseShown = true;
        co_await platform::Wait(NATIVE_FIRST_USE_DELAY);
        nativeInterface->ToggleHelpMessage("FIRST_CAPTURE", true);
    } else if (auto* popup = FirstUsePopup.get()) {
        isFirstUseShown = true;
        AnimationUtils::FadeIn(*popup);
    }
    OnFirstUseSeen();
}

void ProcessCaptureManager::OnFirstUseSeen() {
    if (auto* banner = ReadyToGoMessage.get()) {
        banner->Hide();
    }
    PrefsHelper::Instance().WriteInt(PrefsHelper::PREFS_FIRST_USE, 1);
}

void ProcessCaptureManager::HideFirstUsePopup() {
    // The host reports every help it closes, the AR controller's own among them; only an open
    // introduction brings the buttons (and the depth-sensor step) in, and only once.
    if (!isFirstUseShown) {
        return;
    }
    isFirstUseShown = false;
    if (auto* popup = FirstUsePopup.get(); popup != nullptr && popup->gameObject().activeSelf()) {
        platform::Tweens::Kill(*popup);
        AnimationUtils::FadeOut(*popup, true);
    }
    ShowCaptureButtons();
    if (auto* lidar = ProcessLidarCapture.get()) {
        lidar->Init();
    }
}

void ProcessCaptureManager::ShowCaptureButtons() {
    if (!arCaptureConfig) {
        return;
    }
    if (!arCaptureConfig->IsUsingTandorCircleMode) {
        PopInAddCornerButton();
    }
    FadeInUndoButton();
    if (arCaptureConfig->IsWindoorsEnabled && arCaptureConfig->IsUsingTandorCircleMode) {
        // The corner detection (camera frames to the host's recogniser) starts here.
    }
    VibrationHelper::Vibrate();
    ArManager::Instance().ShowOrHideAimCorner(true);
}

void ProcessCaptureManager::PopInAddCornerButton() {
    platform::SceneObject* button = AddCornerButton.get();
    if (button == nullptr) {
        return;
    }
    button->SetActive(true);
    platform::Tweens::Kill(*button);
    button->transform().SetLocalScale(platform::Vec3::zero());
    platform::Tweens::Scale(button->transform(), 1.0f, BUTTON_POP_DURATION)
        .SetEase(platform::Ease::OutBack);
}

// The undo button's opacity tells whether an undo would do anything, so it fades in to the
// level the state machine gives it rather than to full.
void ProcessCaptureManager::FadeInUndoButton() {
    platform::SceneObject* undo = UndoButton.get();
    if (undo == nullptr) {
        return;
    }
    undo->SetActive(true);
    if (auto* group = undo->GetComponentInChildren<platform::CanvasGroup>()) {
        platform::Tweens::Kill(*group);
        group->SetAlpha(0.0f);
    }
    if (auto* process = CaptureProcessManager::Find()) {
        process->UpdateUndoState();
    }
}

void ProcessCaptureManager::Disable() {
    ArManager::Instance().RemoveAllDetectedCorners();
    if (IsLidarPrototypeEnabled()) {
        if (auto* lidar = ProcessLidarCapture.get()) {
            lidar->Disable();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Each frame

void ProcessCaptureManager::Update() {
    RefreshDoorFace();
    if (!IsTandorCircleInForce()) {
        return;
    }
    UpdateTandorCircle(ArManager::Instance().GetAimedDetectedCorner());
}

bool ProcessCaptureManager::IsTandorCircleInForce() const {
    return arCaptureConfig && arCaptureConfig->IsUsingTandorCircleMode &&
           !ArManager::Instance().IsTandorCircleDisabled;
}

void ProcessCaptureManager::UpdateTandorCircle(DetectedCornerActor* aimed) {
    if (aimed != nullptr) {
        if (isAutoMarkingCorner) {
            UpdateTandorCircleCorner(*aimed);
            if (!gameObject().activeInHierarchy()) {
                return;  // the countdown closed the room: this step is over
            }
        } else {
            isAutoMarkingCorner = true;
            timeBeforeAutoAddingCorner = TimeToAutoAddCorner();
            ArManager::Instance().StartToUseAutoDetectCorner();
        }
    } else if (isAutoMarkingCorner) {
        isAutoMarkingCorner = false;
    }

    QteButton* countdown = AddCornerQteButton.get();
    if (isAutoMarkingCorner) {
        if (countdown != nullptr) {
            countdown->Show();
        }
        return;
    }
    if (countdown != nullptr) {
        countdown->Hide();
    }
    if (IsAnyHelpShowing() || IsLidarPrototypeEnabled()) {
        return;
    }
    ShowPitchHelp();
}

void ProcessCaptureManager::UpdateTandorCircleCorner(DetectedCornerActor& aimed) {
    const float total = TimeToAutoAddCorner();
    timeBeforeAutoAddingCorner -= player().deltaTime();
    if (auto* countdown = AddCornerQteButton.get()) {
        countdown->SetProgress(timeBeforeAutoAddingCorner, total);
    }
    // The detected corner's own ring follows the same countdown once the actor has one.
    if (timeBeforeAutoAddingCorner > 0.0f) {
        return;
    }
    if (aimed.IsClosingCorner) {
        if (auto* close = CloseRoomButton.get()) {
            close->Press();
        }
    } else {
        OnAddCornerClick(false, true);
    }
    isAutoMarkingCorner = false;
    if (auto* countdown = AddCornerQteButton.get()) {
        countdown->StartFilledAnimation();
    }
    ArManager::Instance().OnDetectedCornerUsed();
}

// Looking down steeply means standing against a wall; looking up means the aim left the floor;
// a level, still camera is ready to mark a corner.
void ProcessCaptureManager::ShowPitchHelp() {
    platform::Transform* camera = ArManager::Instance().GetCurrentCameraTransform();
    if (camera == nullptr) {
        return;
    }
    const float pitch = camera->eulerAngles().x;
    if (pitch <= 90.0f && pitch > arCaptureConfig->AngleForAimAtFeet) {
        ShowHelp(CaptureWarningMessage.get(), "ar_help_too_close_to_wall");
    } else if (pitch > 270.0f) {
        ShowHelp(CaptureWarningMessage.get(), "ar_help_aim_on_floor");
    } else if (CameraMovementDetector* detector = cameraMovementDetector.get();
               detector != nullptr && detector->IsStill) {
        ShowHelp(HelpInstructionsMessage.get(), "ar_instructions_ready_to_go");
        detector->DisableForAWhile();
    }
}

bool ProcessCaptureManager::IsAnyHelpShowing() const {
    for (const HelpMessage* banner :
         {ReadyToGoMessage.get(), HelpInstructionsMessage.get(), CaptureWarningMessage.get()}) {
        if (banner != nullptr && banner->IsShowing()) {
            return true;
        }
    }
    return false;
}

void ProcessCaptureManager::ShowHelp(HelpMessage* banner, std::string_view key) {
    if (banner != nullptr) {
        StartCoroutine(banner->Show(GetString(key), HELP_DURATION));
    }
}

void ProcessCaptureManager::HideCountdownButtonAtOnce() {
    QteButton* countdown = AddCornerQteButton.get();
    if (countdown != nullptr && !countdown->isShowingFilledAnimation()) {
        countdown->gameObject().SetActive(false);
    }
    isAutoMarkingCorner = false;
}

// ---------------------------------------------------------------------------------------------
// Buttons

void ProcessCaptureManager::OnAddCornerClick(bool isDoor) {
    if (IsLidarPrototypeEnabled()) {
        if (const auto* lidar = ProcessLidarCapture.get();
            lidar != nullptr && lidar->IsInWallMode) {
            return;
        }
    }
    OnAddCornerClick(isDoor, false);
}

void ProcessCaptureManager::OnAddDoorClick() {
    OnAddCornerClick(true);
}

void ProcessCaptureManager::OnAddCornerClick(bool isDoor, bool isAiCorner) {
    if (!isAiCorner) {
        timeBeforeAutoAddingCorner = TimeToAutoAddCorner();
    }
    ArManager& arManager = ArManager::Instance();
    if (arManager.CheckIfAnyCornerIsTooClose()) {
        ShowHelp(HelpInstructionsMessage.get(), "DuplicateCorner");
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
        if (auto* lidar = ProcessLidarCapture.get()) {
            lidar->OnManualCornerAdded();
        }
    }
    VibrationHelper::Vibrate();
}

void ProcessCaptureManager::ReportAddedCorner(bool isAiCorner) {
    SendEvent("OrrinCapture::CornerAdded");
    if (isAiCorner) {
        SendEvent("OrrinCapture::AutoCornerAdded");
    }
    const int count = ArManager::Instance().GetCornersCount();
    if (count == 1 && !IsLidarPrototypeEnabled()) {
        ShowHelp(HelpInstructionsMessage.get(), "ar_ai_mark_another_corner");
        SendEvent("OrrinCapture::FirstCornerAdded");
    } else if (count == 2) {
        SendEvent("OrrinCapture::SecondCornerAdded");
    } else if (count == 3) {
        SendEvent("OrrinCapture::ThirdCornerAdded");
    }
}

void ProcessCaptureManager::EndReadyToGoOnFirstCorner() {
    HelpMessage* banner = ReadyToGoMessage.get();
    if (banner == nullptr || !banner->gameObject().activeSelf()) {
        return;
    }
    SetActive(FirstUsePopup ? &FirstUsePopup->gameObject() : nullptr, false);
    banner->Hide();
    if (auto* instructions = HelpInstructionsMessage.get()) {
        instructions->CancelScheduledMessage();
    }
}

void ProcessCaptureManager::RefreshDoorFace() {
    const ArManager* arManager = ArManager::Find();
    const bool doorIsOpen = arManager != nullptr && arManager->IsLastCornerStartOfDoor();
    if (doorFaceShowsOpenDoor == doorIsOpen) {
        return;
    }
    doorFaceShowsOpenDoor = doorIsOpen;
    if (auto* label = AddDoorLabel.get()) {
        label->SetText(GetString(doorIsOpen ? "Capture_StopDoor" : "Capture_StartDoor"));
    }
    if (auto* image = DoorButtonImage.get()) {
        image->SetSprite(doorIsOpen ? StartDoorSprite : EndDoorSprite);
    }
}

void ProcessCaptureManager::OnToggleTandorCircleClick() {
    ArManager& arManager = ArManager::Instance();
    arManager.IsTandorCircleDisabled = !arManager.IsTandorCircleDisabled;
    const bool disabled = arManager.IsTandorCircleDisabled;
    if (disabled) {
        arManager.RemoveAllDetectedCorners();
        isAutoMarkingCorner = false;
        if (auto* countdown = AddCornerQteButton.get()) {
            countdown->Hide();
        }
    }
    if (auto* image = DisableTandorCircleButtonImage.get()) {
        image->SetSprite(disabled ? DisabledTandorCircleButtonSprite
                                  : EnabledTandorCircleButtonSprite);
    }
    ToastWithTranslation(disabled ? "Capture_AutoHintDisabled" : "Capture_AutoHintEnabled");
}

void ProcessCaptureManager::CanCloseRoom(bool canCloseRoom) {
    // The closing corner of the Tandor-circle mode is made by the AR controller itself as soon
    // as closing becomes possible.
    SetActive(CloseRoomButton ? &CloseRoomButton->gameObject() : nullptr, canCloseRoom);
}

bool ProcessCaptureManager::isCloseRoomButtonShown() const {
    return CloseRoomButton && CloseRoomButton->gameObject().activeSelf();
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
