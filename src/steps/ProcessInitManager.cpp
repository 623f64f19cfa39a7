#include "steps/ProcessInitManager.h"

#include "ar/ArCoachingOverlay.h"
#include "ar/ArSession.h"
#include "bridge/AnimationUtils.h"
#include "bridge/ArCaptureConfig.h"
#include "bridge/ConfigManager.h"
#include "bridge/PrefsHelper.h"
#include "capture/ArManager.h"
#include "capture/WiringCheck.h"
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
void FadeInAfresh(CanvasGroup& group) {
    platform::Tweens::Kill(group);
    AnimationUtils::FadeIn(group);
}

void FadeOutAfresh(CanvasGroup& group) {
    platform::Tweens::Kill(group);
    AnimationUtils::FadeOut(group, false);
}

void SetGroupActive(CanvasGroup& group, bool active) {
    platform::Tweens::Kill(group);
    group.gameObject().SetActive(active);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Life cycle

// Everything below relies on these references, so they are checked here once. A step the scene
// left short stays inactive: its updates stop, each entry point returns at once, and its error
// line is all it does. The AR session and its coaching overlay are not among them: a scene may
// have no session, and a platform no overlay.
void ProcessInitManager::Awake() {
    TandorComponent::Awake();
    unwired_ = !WiringCheck("ProcessInitManager")
                    .Require(ArManager, "ArManager")
                    .Require(PopupBackgroundCanvas, "PopupBackgroundCanvas")
                    .Require(PopupMessages, "PopupMessages")
                    .Require(AimFeetMessageCanvas, "AimFeetMessageCanvas")
                    .Require(MoveCirclesMessageCanvas, "MoveCirclesMessageCanvas")
                    .Require(WarningMessage, "WarningMessage")
                    .Require(WarningIcon, "WarningIcon")
                    .Require(WarningTitle, "WarningTitle")
                    .Require(WarningText, "WarningText")
                    .Require(TooFastIcon, "TooFastIcon")
                    .Require(SurfaceTooCloseIcon, "SurfaceTooCloseIcon")
                    .Require(TooDarkIcon, "TooDarkIcon")
                    .Require(FloorTooUniformIcon, "FloorTooUniformIcon")
                    .Report(player());
    if (unwired_) {
        SetEnabled(false);
        return;
    }
    // Until the step starts, the scene's configuration serves: the AR controller wakes after
    // this step and shares the same one.
    ArCaptureConfig = ConfigManager::Current();
    startOfInitProcess = player().time();
}

// The set-up waits for the first frame: by then the AR controller has woken, holds the
// configuration and has made its opening aim-at-your-feet request, so a tutorial page asked
// for here is the last request the host sees.
void ProcessInitManager::Start() {
    if (ArManager->CaptureConfig) {
        ArCaptureConfig = ArManager->CaptureConfig;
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
    const platform::Transform* camera = ArManager->GetCurrentCameraTransform();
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
        SetGroupActive(*PopupBackgroundCanvas, false);
        PopupMessages->SetActive(false);
        return;
    }
    FadeInAfresh(*PopupBackgroundCanvas);
    FadeInAfresh(*AimFeetMessageCanvas);
}

// On the first capture with the depth sensor the tutorial runs with the tracking held back;
// afterwards the platform's coaching overlay guides instead.
void ProcessInitManager::StartLidarTutorialOrCoaching() {
    if (!IsLidarPrototypeEnabled() || !ArSession) {
        return;
    }
    if (PrefsHelper::Of(player()).ReadInt(PrefsHelper::PREFS_LIDAR_FIRST_USE) != 0) {
        // Not every platform has a coaching overlay.
        if (auto* overlay = ARKitCoachingOverlay.get()) {
            overlay->ActivateCoaching(true);
        }
        return;
    }
    ArManager->DisableArTracking();
    AskHostForHelp(HelpMessageTypes::LIDAR_PLANES);
    currentLidarTutorialStep = 0;
}

void ProcessInitManager::Disable() {
    gameObject().SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// Guidance

void ProcessInitManager::ShouldMoveDevice() {
    if (unwired_ || IsUsingNativeInitProcess() || IsLidarPrototypeEnabled()) {
        return;
    }
    if (config().IsUsingNativeAnimations) {
        AskHostForHelp(HelpMessageTypes::MOVE_IN_CIRCLES);
    } else if (AimFeetMessageCanvas->gameObject().activeSelf()) {
        // Its own activity, not the hierarchy's: under a warning the messages' holder is hidden,
        // and the guidance must still have moved on when it shows again.
        SetGroupActive(*AimFeetMessageCanvas, false);
        FadeInAfresh(*MoveCirclesMessageCanvas);
    }
    isShowingAimAtFeetMessage = true;
}

// Answered whenever the tutorial runs, also once the host's session message has turned the
// depth-sensor capture off after it began: the tracking it paused must come back.
void ProcessInitManager::OnHelpMessageClosed() {
    if (unwired_ || !ArSession || (!IsLidarPrototypeEnabled() && currentLidarTutorialStep < 0)) {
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
            ArManager->EnableArTracking();
            PrefsHelper::Of(player()).WriteInt(PrefsHelper::PREFS_LIDAR_FIRST_USE, 1);
            break;
        default:
            break;
    }
}

void ProcessInitManager::ForceDisableNativeInit() {
    if (!config().IsUsingNativeInitProcess) {
        return;
    }
    if (auto* overlay = ARKitCoachingOverlay.get()) {  // not every platform has one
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
    if (unwired_) {
        return;
    }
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
    if (unwired_ || type == currentWarning || !gameObject().activeInHierarchy() ||
        IsUsingNativeInitProcess() || SecondsSinceStart() <= kWarningGracePeriod) {
        return;
    }
    PopupMessages->SetActive(false);
    PopupBackgroundCanvas->gameObject().SetActive(true);
    FadeInAfresh(*WarningMessage);
    ShowWarningContent(type);
    currentWarning = type;
    timeBeforeHidingCurrentWarning = shouldSetHidingTimer ? kWarningDisplayDuration : 0.0f;
}

void ProcessInitManager::ShowWarningContent(WarningType type) {
    const WarningContent content = ContentOf(type);
    WarningIcon->SetSprite((this->*content.icon)->sprite());
    WarningTitle->SetText(GetString(content.titleKey));
    WarningText->SetText(GetString(content.messageKey));
}

void ProcessInitManager::HideWarning() {
    if (unwired_ || IsUsingNativeInitProcess()) {
        return;
    }
    FadeOutAfresh(*WarningMessage);
    if (config().IsUsingNativeAnimations) {
        // The host starts its guidance over, whichever message it showed before.
        AskHostForHelp(HelpMessageTypes::AIM_FEET);
        SetGroupActive(*PopupBackgroundCanvas, false);
    } else {
        PopupMessages->SetActive(true);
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
