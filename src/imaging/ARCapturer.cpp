#include "imaging/ARCapturer.h"

#include <string>

#include "capture/WiringCheck.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "steps/ProcessInitManager.h"

namespace orrin {

void ARCapturer::Awake() {
    cameraManager = gameObject().GetComponent<ar::ArCameraManager>();
    if (!cameraManager) {
        player().LogError("ARCapturer: no AR camera manager on \"" + gameObject().name() +
                          "\", camera frames are not followed");
    }
    unwired_ = !WiringCheck("ARCapturer")
                    .Require(ProcessInitManager, "ProcessInitManager")
                    .Report(player());
}

void ARCapturer::OnEnable() {
    ar::ArCameraManager* manager = cameraManager.get();
    if (unwired_ || manager == nullptr || frameSubscription_ != 0) {
        return;
    }
    frameSubscription_ = manager->frameReceived.Subscribe(
        [self = platform::Ref<ARCapturer>(this)](const ar::ArCameraFrameEventArgs& frame) {
            if (ARCapturer* live = self.get()) {
                live->OnCameraFrameReceived(frame);
            }
        });
}

void ARCapturer::OnDisable() {
    if (ar::ArCameraManager* manager = cameraManager.get()) {
        manager->frameReceived.Unsubscribe(frameSubscription_);
    }
    frameSubscription_ = 0;
}

void ARCapturer::StartCornerDetection() {
    isInCornerDetection_ = true;
}

void ARCapturer::StopCornerDetection() {
    isInCornerDetection_ = false;
}

void ARCapturer::OnCameraFrameReceived(const ar::ArCameraFrameEventArgs& frame) {
    ReportLightLevel(frame);
}

void ARCapturer::ReportLightLevel(const ar::ArCameraFrameEventArgs& frame) const {
    const bool tooDark =
        frame.averageBrightness.has_value() &&
        static_cast<double>(
            *frame.averageBrightness)<MIN_AVERAGE_BRIGHTNESS&& * frame.averageBrightness> 0.0f;
    if (tooDark) {
        ProcessInitManager->OnLightingTooDark();
    } else {
        ProcessInitManager->OnLightLevelCorrect();
    }
}

}  // namespace orrin
