#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ar/ArCameraManager.h"
#include "ar/ArCpuImage.h"
#include "ar/ArEvent.h"
#include "ar/ArPointCloudManager.h"
#include "bridge/INativeInterface.h"
#include "bridge/Pair.h"
#include "platform/json/JsonWriter.h"
#include "platform/math/Pose.h"
#include "platform/math/Vec3.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Task.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RawImage.h"

namespace orrin::platform {
class SceneObject;
class Texture2D;
}  // namespace orrin::platform

namespace orrin {

class ProcessInitManager;

// On the AR camera object: turns the AR camera's frames into images for the host's recogniser
// and reports each frame's light level to the init step.
//
// Two kinds of request are served, one capture at a time: a windoors frame (one image of the
// wall the user aims at, asked for by StartFrameCapture) and, while corner detection is on,
// corner frames (one image per AiConfig.LiveTrackingFps seconds, with the floor plane and the
// feature points). A capture takes the latest CPU image, converts it to RGB24 at its own size
// (one frame later, as a framework's conversion would be ready) and hands the bytes over
// without copying them. The poses sent with an image, and the pose given to
// CornerDetectionCamera, are the ones of the frame the image came with.
//
// Allocation: nothing is allocated by a frame that starts no capture. A capture (at most one
// per interval) allocates the coroutine that waits for the conversion, the conversion's handle
// and the JSON texts that go with the image. The image itself is converted into the buffer of
// the previous image of its kind, which the hand-off gives back once its file is written (the
// first capture of each kind, or one that follows its predecessor before the write is done,
// allocates it); the miniature's texture is made once and refilled.
class ARCapturer : public platform::Component {
    ORRIN_COMPONENT_TYPE(ARCapturer)

public:
    // An average brightness below this (and above 0, which means "not measured") is too dark
    // for the tracking to find the floor.
    static constexpr double MIN_AVERAGE_BRIGHTNESS = 0.1;
    // Between two corner-frame attempts, a turn of the camera's Euler angles by more than this
    // distance (and less than its complement, which is a small turn across the 0/360 wrap)
    // blurs the picture too much for the recogniser.
    static constexpr float MOVEMENT_MIN_DISTANCE = 45.0f;
    static constexpr float MOVEMENT_WRAP_DISTANCE = 315.0f;

    // The windoors request: the hit on a wall's height plane and the object hit.
    using HitResult = Veranto::Tools::Pair<platform::Pose, platform::SceneObject*>;

    // Set with the scene: the step that hears about the light level.
    platform::Ref<orrin::ProcessInitManager> ProcessInitManager;
    // Set with the scene: takes the AR camera's settings after each converted frame, so rays
    // through the screen points a recogniser reports match the pose the picture was taken at.
    platform::Ref<platform::Camera> CornerDetectionCamera;
    // Set with the scene: shows the last converted frame (filled only while it is shown).
    platform::Ref<platform::RawImage> TextureMiniature;
    // Set with the scene: the feature points that go with corner frames.
    platform::Ref<ar::ArPointCloudManager> pointCloudManager;

    // Made with the component; tests put their own in.
    std::shared_ptr<INativeInterface> nativeInterface;

    ARCapturer();

    // Asks for one windoors frame of the wall hit.
    void StartFrameCapture(const HitResult& result);
    // Corner detection: while on, camera frames go to the host's recogniser, at most one per
    // AiConfig.LiveTrackingFps seconds.
    void StartCornerDetection();
    void StopCornerDetection();
    bool isInCornerDetection() const { return isInCornerDetection_; }
    bool isCapturingFrame() const { return isCapturingFrame_; }

    // True when the next camera frame would start a capture, so the host sends a CPU image
    // with it. Reads the same checks as the frame itself, at the time of the last frame.
    bool WantsCpuImage() const;

    // The camera information of the latest intrinsics and the given camera pose, as JSON.
    std::string GetCameraIntrinsincsAsJson(const platform::Pose& cameraTransform,
                                           bool shouldTransformForWindoors) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct WindoorsRequest {
        platform::Pose hit;
        platform::Ref<platform::SceneObject> object;
    };
    // What a capture noted when it started: the poses of its frame.
    struct CaptureContext {
        bool windoors = false;
        platform::Pose camera;
        platform::Pose wall;
        std::optional<platform::Pose> primaryPlane;
        platform::Vec3 primaryPlaneNormal;
    };

    void OnCameraFrameReceived(const ar::ArCameraFrameEventArgs& frame);
    void ReportLightLevel(const ar::ArCameraFrameEventArgs& frame) const;
    // The checks before a capture; true when one starts with this frame's image.
    bool ShouldStartCapture();
    bool TakesWindoorsPath() const;
    bool IntervalPassed() const;
    double LiveTrackingFps() const;
    void DropDeadRequest();
    bool NoteContext(CaptureContext& context) const;
    void TryStartCapture();
    platform::Task FinishCapture(ar::AsyncConversion conversion, CaptureContext context);
    void ShowMiniature(std::span<const uint8_t> bytes, int32_t width, int32_t height);
    void SendWindoorsFrame(std::vector<uint8_t>&& bytes, int32_t width, int32_t height,
                           const CaptureContext& context);
    void SendCornerFrame(std::vector<uint8_t>&& bytes, int32_t width, int32_t height,
                         const CaptureContext& context);
    std::string CloudPointsJson();

    platform::Ref<ar::ArCameraManager> cameraManager;
    platform::Ref<platform::Camera> camera;
    // Set when it wakes without the references the scene sets: then it follows no frames.
    bool unwired_ = false;
    bool shouldCaptureFrame_ = false;
    bool isInCornerDetection_ = false;
    bool isCapturingFrame_ = false;
    std::optional<WindoorsRequest> hitOnHeightWallResult;
    double lastSentCornerDetectionFrameTime = 0.0;
    platform::Vec3 lastCameraTransform = platform::Vec3::zero();
    platform::JsonWriter json_;
    std::shared_ptr<platform::Texture2D> miniatureTexture_;
    ar::ArEvent<ar::ArCameraFrameEventArgs>::Token frameSubscription_ = 0;
};

}  // namespace orrin
