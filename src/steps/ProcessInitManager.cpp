#include "steps/ProcessInitManager.h"

#include "ar/ArCoachingOverlay.h"
#include "ar/ArSession.h"
#include "bridge/AnimationUtils.h"
#include "bridge/ArCaptureConfig.h"
#include "bridge/ConfigManager.h"
#include "bridge/PrefsHelper.h"
#include "capture/ArManager.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace orrin {

using platform::CanvasGroup;
using platform::Vec3;

namespace {

constexpr float kWarningDisplayDuration = 3.0f;  // seconds a timed warning stays
constexpr double kWarningGracePeriod = 1.0;      // seconds after the start without warnings
constexpr float kMinPitchForMoveDevice = 30.0f;  // degrees, tilted down
constexpr float kMaxPitchForMoveDevice = 90.0f;  // degrees
constexpr float kMinTooFastRotation = 90.0f;     // degrees of Euler distance between samples
// Beyond this the sample has most likely crossed 0°/360° on an axis: a small turn, not a fast one.
constexpr float kMaxTooFastRotation = 240.0f;

struct WarningContent {
    platform::Ref<platform::Image> ProcessInitManager::*icon;
    const char* titleKey;
    const char* messageKey;
};

WarningContent ContentOf(WarningType type) {
    switch (type) {
        case WarningType::TOO_FAST:
            return {&ProcessInitManager::TooFastIcon, "ar_warning_too_fast_title",
                    "ar_warning_too_fast_message"};
        case WarningType::SURFACE_TOO_CLOSE:
            return {&ProcessInitManager::SurfaceTooCloseIcon, "ar_warning_surface_too_close_title",
                    "ar_warning_surface_too_close_message"};
        case WarningType::TOO_DARK:
            return {&ProcessInitManager::TooDarkIcon, "ar_warning_too_dark_title",
                    "ar_warning_too_dark_message"};
        default:
            return {&ProcessInitManager::FloorTooUniformIcon, "ar_warning_floor_too_uniform_title",
                    "ar_warning_floor_too_uniform_message"};
    }
}

// A fade that starts while another still runs on the same group takes over from it, so the two
// never fight over the alpha.
void FadeInAfresh(CanvasGroup* group) {
    if (group != nullptr) {
        platform::Tweens::Kill(*group);
        AnimationUtils::FadeIn(*group);
    }
}

void FadeOutAfresh(CanvasGroup* group) {
    if (group != nullptr) {
        platform::Tweens::Kill(*group);
        AnimationUtils::FadeOut(*group, false);
    }
}

void SetObjectActive(platform::SceneObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

void SetGroupActive(CanvasGroup* group, bool active) {
    if (group != nullptr) {
        platform::Tweens::Kill(*group);
        group->gameObject().SetActive(active);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Life cycle

void ProcessInitManager::Awake() {
    TandorComponent::Awake();
    // Until the step starts, the scene's configuration serves: the AR controller wakes after
    // this step and shares the same one.
    ArCaptureConfig = ConfigManager::Instance().CaptureConfig;
    startOfInitProcess = player().time();
}

// The set-up waits for the first frame: by then the AR controller has woken, holds the
// configuration and has made its opening aim-at-your-feet request, so a tutorial page asked
// for here is the last request the host sees.
void ProcessInitManager::Start() {
    if (ArManager* arManager = FindArManager(); arManager != nullptr && arManager->CaptureConfig) {
        ArCaptureConfig = arManager->CaptureConfig;
    }
    ShowGuidance();
    StartLidarTutorialOrCoaching();
    timeSinceLastFloorDetection = 0.0f;
    currentWarning = WarningType::NONE;
    timeBeforeHidingCurrentWarning = 0.0f;
    startOfInitProcess = player().time();
}

void ProcessInitManager::Update() {
    if (isShowingAimAtFeetMessage) {
        return;
    }
    ArManager* arManager = FindArManager();
    const platform::Transform* camera =
        arManager != nullptr ? arManager->GetCurrentCameraTransform() : nullptr;
    if (camera == nullptr) {
        return;
    }
    const float pitch = camera->localEulerAngles().x;
    if (pitch > kMinPitchForMoveDevice && pitch < kMaxPitchForMoveDevice) {
        ShouldMoveDevice();
    }
}

void ProcessInitManager::ShowGuidance() {
    if (config().IsUsingNativeAnimations || IsUsingNativeInitProcess()) {
        SetGroupActive(PopupBackgroundCanvas.get(), false);
        SetObjectActive(PopupMessages.get(), false);
        return;
    }
    FadeInAfresh(PopupBackgroundCanvas.get());
    FadeInAfresh(AimFeetMessageCanvas.get());
}

// On the first capture with the depth sensor the tutorial runs with the tracking held back;
// afterwards the platform's coaching overlay guides instead.
void ProcessInitManager::StartLidarTutorialOrCoaching() {
    if (!IsLidarPrototypeEnabled() || !ArSession) {
        return;
    }
    if (PrefsHelper::Instance().ReadInt(PrefsHelper::PREFS_LIDAR_FIRST_USE) != 0) {
        if (auto* overlay = ARKitCoachingOverlay.get()) {
            overlay->ActivateCoaching(true);
        }
        return;
    }
    if (ArManager* arManager = FindArManager()) {
        arManager->DisableArTracking();
    }
    AskHostForHelp(HelpMessageTypes::LIDAR_PLANES);
    currentLidarTutorialStep = 0;
}

void ProcessInitManager::Disable() {
    gameObject().SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// Guidance

void ProcessInitManager::ShouldMoveDevice() {
    if (IsUsingNativeInitProcess() || IsLidarPrototypeEnabled()) {
        return;
    }
    if (config().IsUsingNativeAnimations) {
        AskHostForHelp(HelpMessageTypes::MOVE_IN_CIRCLES);
    } else if (auto* aimFeet = AimFeetMessageCanvas.get();
               aimFeet != nullptr && aimFeet->gameObject().activeSelf()) {
        // Its own activity, not the hierarchy's: under a warning the messages' holder is hidden,
        // and the guidance must still have moved on when it shows again.
        SetGroupActive(aimFeet, false);
        FadeInAfresh(MoveCirclesMessageCanvas.get());
    }
    isShowingAimAtFeetMessage = true;
}

void ProcessInitManager::OnHelpMessageClosed() {
    if (!IsLidarPrototypeEnabled() || !ArSession) {
        return;
    }
    switch (currentLidarTutorialStep) {
        case 0:
            HideHostHelp();
            AskHostForHelp(HelpMessageTypes::LIDAR_CORNERS);
            currentLidarTutorialStep = 1;
            break;
        case 1:
            AskHostForHelp(HelpMessageTypes::LIDAR_WINDOORS);
            currentLidarTutorialStep = 2;
            break;
        case 2:
            HideHostHelp();
            currentLidarTutorialStep = -1;
            if (ArManager* arManager = FindArManager()) {
                arManager->EnableArTracking();
            }
            PrefsHelper::Instance().WriteInt(PrefsHelper::PREFS_LIDAR_FIRST_USE, 1);
            break;
        default:
            break;
    }
}

void ProcessInitManager::ForceDisableNativeInit() {
    if (!config().IsUsingNativeInitProcess) {
        return;
    }
    if (auto* overlay = ARKitCoachingOverlay.get()) {
        overlay->DisableCoaching(false);
    }
    forceDisablingNativeInitProcess = true;
}

bool ProcessInitManager::IsUsingNativeInitProcess() const {
    return config().IsUsingNativeInitProcess && !forceDisablingNativeInitProcess;
}

// ---------------------------------------------------------------------------------------------
// Camera: speed, warning timer and floor

void ProcessInitManager::OnCameraUpdated(platform::Camera& camera) {
    const float deltaTime = player().deltaTime();
    SampleCameraRotation(camera, deltaTime);
    CountDownWarning(deltaTime);
    CheckFloorDetection(deltaTime);
}

void ProcessInitManager::SampleCameraRotation(const platform::Camera& camera, float deltaTime) {
    framesSinceLastCameraUpdate += deltaTime;
    const bool hasSample = lastCameraTransform != Vec3::zero();
    if (hasSample && !(framesSinceLastCameraUpdate > CAMERA_SPEED_FRAME_UPDATE)) {
        return;
    }
    const Vec3 rotation = camera.transform().eulerAngles();
    const float turned = Vec3::Distance(rotation, lastCameraTransform);
    if (hasSample && turned > kMinTooFastRotation && turned < kMaxTooFastRotation) {
        ShowWarningMessage(WarningType::TOO_FAST, true);
    }
    lastCameraTransform = rotation;
    framesSinceLastCameraUpdate = 0.0f;
}

void ProcessInitManager::CountDownWarning(float deltaTime) {
    if (!(timeBeforeHidingCurrentWarning > 0.0f)) {
        return;
    }
    timeBeforeHidingCurrentWarning -= deltaTime;
    if (timeBeforeHidingCurrentWarning <= 0.0f) {
        HideWarning();
        timeBeforeHidingCurrentWarning = 0.0f;
    }
}

// While the tracking is full the floor is only a matter of time: the counter stays past the
// limit and the test repeats each frame, so the warning comes at once if the tracking drops.
void ProcessInitManager::CheckFloorDetection(float deltaTime) {
    timeSinceLastFloorDetection += deltaTime;
    if (!(timeSinceLastFloorDetection > TIME_BEFORE_FLOOR_WARNING) || IsFullyTracking()) {
        return;
    }
    timeSinceLastFloorDetection = 0.0f;
    ShowWarningMessage(WarningType::FLOOR_TOO_UNIFORM, true);
}

// ---------------------------------------------------------------------------------------------
// Warnings

void ProcessInitManager::ShowWarningMessage(WarningType type, bool shouldSetHidingTimer) {
    if (type == WarningType::NONE) {
        // A popup that names no warning could never be taken away by the light level.
        player().LogError("ProcessInitManager: NONE is not a warning to show");
        return;
    }
    if (type == currentWarning || !gameObject().activeInHierarchy() || IsUsingNativeInitProcess() ||
        SecondsSinceStart() <= kWarningGracePeriod) {
        return;
    }
    SetObjectActive(PopupMessages.get(), false);
    if (auto* background = PopupBackgroundCanvas.get()) {
        background->gameObject().SetActive(true);
    }
    FadeInAfresh(WarningMessage.get());
    ShowWarningContent(type);
    currentWarning = type;
    timeBeforeHidingCurrentWarning = shouldSetHidingTimer ? kWarningDisplayDuration : 0.0f;
}

void ProcessInitManager::ShowWarningContent(WarningType type) {
    const WarningContent content = ContentOf(type);
    const platform::Image* icon = (this->*content.icon).get();
    if (auto* target = WarningIcon.get(); target != nullptr && icon != nullptr) {
        target->SetSprite(icon->sprite());
    }
    if (auto* title = WarningTitle.get()) {
        title->SetText(GetString(content.titleKey));
    }
    if (auto* message = WarningText.get()) {
        message->SetText(GetString(content.messageKey));
    }
}

void ProcessInitManager::HideWarning() {
    if (IsUsingNativeInitProcess()) {
        return;
    }
    FadeOutAfresh(WarningMessage.get());
    if (config().IsUsingNativeAnimations) {
        // The host starts its guidance over, whichever message it showed before.
        AskHostForHelp(HelpMessageTypes::AIM_FEET);
        SetGroupActive(PopupBackgroundCanvas.get(), false);
    } else {
        SetObjectActive(PopupMessages.get(), true);
    }
    currentWarning = WarningType::NONE;
}

void ProcessInitManager::OnLightingTooDark() {
    if (IsUsingNativeInitProcess()) {
        return;
    }
    ShowWarningMessage(WarningType::TOO_DARK, false);
}

void ProcessInitManager::OnLightLevelCorrect() {
    if (currentWarning == WarningType::TOO_DARK && gameObject().activeInHierarchy()) {
        HideWarning();
    }
}

// ---------------------------------------------------------------------------------------------
// Helpers

const orrin::ArCaptureConfig& ProcessInitManager::config() const {
    return ArCaptureConfig ? *ArCaptureConfig : GetArConfig();
}

bool ProcessInitManager::IsLidarPrototypeEnabled() const {
    return config().AiConfig.IsLidarPrototypeEnabled;
}

ArManager* ProcessInitManager::FindArManager() {
    if (!arManager_) {
        arManager_ = ArManager::Find();
    }
    return arManager_.get();
}

bool ProcessInitManager::IsFullyTracking() const {
    const ar::ArSession* session = ArSession.get();
    return session != nullptr && session->trackingState() == ar::TrackingState::Tracking;
}

double ProcessInitManager::SecondsSinceStart() const {
    return player().time() - startOfInitProcess;
}

void ProcessInitManager::AskHostForHelp(HelpMessageTypes type) {
    if (nativeInterface) {
        nativeInterface->ToggleHelpMessage(ToString(type), true);
    }
}

void ProcessInitManager::HideHostHelp() {
    if (nativeInterface) {
        nativeInterface->ToggleHelpMessage("", false);
    }
}

}  // namespace orrin
