#pragma once

#include "ar/ArCameraManager.h"
#include "ar/ArEvent.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace orrin {

class ProcessInitManager;

// On the AR camera object: follows the AR camera's frames while enabled. Each frame reports the
// light level to the init step. Turning frames into images for the host's recognisers is not
// done yet: no frame is captured or sent.
class ARCapturer : public platform::Component {
    ORRIN_COMPONENT_TYPE(ARCapturer)

public:
    // An average brightness below this (and above 0, which means "not measured") is too dark
    // for the tracking to find the floor.
    static constexpr double MIN_AVERAGE_BRIGHTNESS = 0.1;

    // Set with the scene: the step that hears about the light level.
    platform::Ref<orrin::ProcessInitManager> ProcessInitManager;
    // Set with the scene: takes the AR camera's settings after each converted frame, so rays
    // through the screen points a recogniser reports match the pose the picture was taken at.
    platform::Ref<platform::Camera> CornerDetectionCamera;

    // Corner detection: while on, camera frames go to the host's recogniser, at most one per
    // AiConfig.LiveTrackingFps seconds.
    void StartCornerDetection();
    void StopCornerDetection();
    bool isInCornerDetection() const { return isInCornerDetection_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCameraFrameReceived(const ar::ArCameraFrameEventArgs& frame);
    void ReportLightLevel(const ar::ArCameraFrameEventArgs& frame) const;

    platform::Ref<ar::ArCameraManager> cameraManager;
    // Set when it wakes without the references the scene sets: then it follows no frames.
    bool unwired_ = false;
    bool isInCornerDetection_ = false;
    ar::ArEvent<ar::ArCameraFrameEventArgs>::Token frameSubscription_ = 0;
};

}  // namespace orrin
