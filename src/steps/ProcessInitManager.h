#pragma once

#include <memory>

#include "capture/HelpMessageTypes.h"
#include "capture/InitStep.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Ref.h"

namespace orrin::platform {
class Camera;
class CanvasGroup;
class Image;
class SceneObject;
class Text;
}  // namespace orrin::platform

namespace orrin::ar {
class ArCoachingOverlay;
class ArSession;
}  // namespace orrin::ar

namespace orrin {

class ArManager;
struct ArCaptureConfig;

// The init step: guides the user until the AR tracking has found a usable floor, warns about
// what keeps it from finding one (moving too fast, surface too close, too dark, floor too
// uniform), and on depth-sensor devices runs the first-use tutorial before tracking starts.
// The guidance is the step's own popups, or the host's help messages, or nothing at all while
// the host's own init process (with the platform's coaching overlay) is in force.
class ProcessInitManager : public InitStep {
    ORRIN_COMPONENT_TYPE(ProcessInitManager)

public:
    static constexpr float CAMERA_SPEED_FRAME_UPDATE = 0.25f;  // seconds between rotation samples
    static constexpr float TIME_BEFORE_FLOOR_WARNING = 10.0f;  // seconds without tracking

    // Set with the scene.
    platform::Ref<orrin::ArManager> ArManager;
    // None in a scene without an AR session: no depth-sensor tutorial then, and the tracking
    // never counts as full.
    platform::Ref<ar::ArSession> ArSession;
    // None on AR platforms without a coaching overlay.
    platform::Ref<ar::ArCoachingOverlay> ARKitCoachingOverlay;
    platform::Ref<platform::CanvasGroup> PopupBackgroundCanvas;
    platform::Ref<platform::SceneObject> PopupMessages;
    platform::Ref<platform::CanvasGroup> AimFeetMessageCanvas;
    platform::Ref<platform::CanvasGroup> MoveCirclesMessageCanvas;
    platform::Ref<platform::CanvasGroup> WarningMessage;
    platform::Ref<platform::Image> WarningIcon;
    platform::Ref<platform::Text> WarningTitle;
    platform::Ref<platform::Text> WarningText;
    platform::Ref<platform::Image> TooFastIcon;
    platform::Ref<platform::Image> SurfaceTooCloseIcon;
    platform::Ref<platform::Image> TooDarkIcon;
    platform::Ref<platform::Image> FloorTooUniformIcon;

    WarningType currentWarning = WarningType::NONE;
    // Seconds left before the shown warning hides itself; 0: it stays until told otherwise.
    float timeBeforeHidingCurrentWarning = 0.0f;
    // Set once the guidance has moved past aim-at-your-feet.
    bool isShowingAimAtFeetMessage = false;
    // Euler angles (degrees) of the camera at the last rotation sample; zero before the first.
    platform::Vec3 lastCameraTransform;
    float framesSinceLastCameraUpdate = 0.0f;  // seconds since the last rotation sample
    float timeSinceLastFloorDetection = 0.0f;  // seconds counted towards the floor warning
    double startOfInitProcess = 0.0;           // engine time, seconds
    // The AR controller's configuration (the one every controller of the scene holds).
    std::shared_ptr<orrin::ArCaptureConfig> ArCaptureConfig;
    bool forceDisablingNativeInitProcess = false;
    // Page of the depth-sensor tutorial: 0, 1, 2; -1 while none runs.
    int currentLidarTutorialStep = -1;

    // The host's init process is configured and has not been switched off.
    bool IsUsingNativeInitProcess() const;
    // The guidance has moved on to move-in-circles (from the step's own popups or the host).
    bool isShowingMoveInCircles() const { return isShowingAimAtFeetMessage; }

    void ShouldMoveDevice() override;
    void OnCameraUpdated(platform::Camera& camera) override;
    void ShowWarningMessage(WarningType type, bool shouldSetHidingTimer) override;
    void HideWarning();
    void OnLightingTooDark();
    void OnLightLevelCorrect();
    // The host closed its help message: the next page of the depth-sensor tutorial.
    void OnHelpMessageClosed() override;
    void ForceDisableNativeInit() override;
    void Disable() override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    const orrin::ArCaptureConfig& config() const;
    bool IsLidarPrototypeEnabled() const;
    bool IsFullyTracking() const;
    double SecondsSinceStart() const;

    void ShowGuidance();
    void StartLidarTutorialOrCoaching();
    void SampleCameraRotation(const platform::Camera& camera, float deltaTime);
    void CountDownWarning(float deltaTime);
    void CheckFloorDetection(float deltaTime);
    void ShowWarningContent(WarningType type);
    void AskHostForHelp(HelpMessageTypes type);
    void HideHostHelp();

    // Set when the step wakes without every reference the scene sets.
    bool unwired_ = false;
};

}  // namespace orrin
