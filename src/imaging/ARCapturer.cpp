#include "imaging/ARCapturer.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "actors/WallActor.h"
#include "ar/ArPlane.h"
#include "bridge/ConfigManager.h"
#include "bridge/ImageHandOff.h"
#include "bridge/NativeInterface.h"
#include "bridge/veranto/Logger.h"
#include "capture/ArManager.h"
#include "capture/RoomResultJson.h"
#include "capture/WiringCheck.h"
#include "imaging/CameraInformation.h"
#include "platform/input/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "steps/ProcessInitManager.h"

namespace orrin {

namespace {

std::string PositionText(const platform::Vec3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(v.z));
    return text;
}

}  // namespace

ARCapturer::ARCapturer() : nativeInterface(std::make_shared<NativeInterface>()) {}

void ARCapturer::Awake() {
    cameraManager = gameObject().GetComponent<ar::ArCameraManager>();
    camera = gameObject().GetComponent<platform::Camera>();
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
    manager->SetCpuImageDemand([self = platform::Ref<ARCapturer>(this)] {
        const ARCapturer* live = self.get();
        return live != nullptr && live->WantsCpuImage();
    });
}

void ARCapturer::OnDisable() {
    if (ar::ArCameraManager* manager = cameraManager.get()) {
        manager->frameReceived.Unsubscribe(frameSubscription_);
        manager->SetCpuImageDemand({});
    }
    frameSubscription_ = 0;
}

void ARCapturer::StartFrameCapture(const HitResult& result) {
    shouldCaptureFrame_ = true;
    hitOnHeightWallResult = WindoorsRequest{result.Item1, result.Item2};
}

void ARCapturer::StartCornerDetection() {
    isInCornerDetection_ = true;
}

void ARCapturer::StopCornerDetection() {
    shouldCaptureFrame_ = false;
    isInCornerDetection_ = false;
}

void ARCapturer::OnCameraFrameReceived(const ar::ArCameraFrameEventArgs& frame) {
    ReportLightLevel(frame);
    TryStartCapture();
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

double ARCapturer::LiveTrackingFps() const {
    const ArManager* arManager = ArManager::Instance();
    if (arManager != nullptr && arManager->CaptureConfig != nullptr) {
        return static_cast<double>(arManager->CaptureConfig->AiConfig.LiveTrackingFps);
    }
    return static_cast<double>(ConfigManager::Current()->AiConfig.LiveTrackingFps);
}

bool ARCapturer::IntervalPassed() const {
    return player().time() - lastSentCornerDetectionFrameTime > LiveTrackingFps();
}

bool ARCapturer::TakesWindoorsPath() const {
    // A request whose object is present always wins over a corner frame.
    return !isInCornerDetection_ ||
           (hitOnHeightWallResult.has_value() && hitOnHeightWallResult->object);
}

void ARCapturer::DropDeadRequest() {
    // The wall was destroyed before its frame was taken: the request has nothing left to show,
    // and kept it would ask for an image with every frame.
    if (hitOnHeightWallResult.has_value() && !hitOnHeightWallResult->object) {
        hitOnHeightWallResult.reset();
    }
}

bool ARCapturer::WantsCpuImage() const {
    if (unwired_ || frameSubscription_ == 0 || isCapturingFrame_) {
        return false;
    }
    const bool request = hitOnHeightWallResult.has_value() && hitOnHeightWallResult->object;
    if (isInCornerDetection_) {
        if (request) {
            return true;
        }
        const ArManager* arManager = ArManager::Instance();
        return IntervalPassed() && arManager != nullptr && arManager->PrimaryPlane;
    }
    return shouldCaptureFrame_ && request;
}

bool ARCapturer::ShouldStartCapture() {
    DropDeadRequest();
    if (isInCornerDetection_) {
        shouldCaptureFrame_ = IntervalPassed() || hitOnHeightWallResult.has_value();
        if (!shouldCaptureFrame_) {
            return false;
        }
    } else {
        if (!shouldCaptureFrame_) {
            return false;
        }
        if (!hitOnHeightWallResult.has_value()) {
            return false;
        }
    }
    return !isCapturingFrame_;
}

bool ARCapturer::NoteContext(CaptureContext& context) const {
    context.windoors = TakesWindoorsPath();
    context.camera = {camera->transform().position(), camera->transform().rotation()};
    if (context.windoors) {
        platform::SceneObject* hit = hitOnHeightWallResult->object.get();
        if (const WallActor* wall = hit->GetComponentInParent<WallActor>()) {
            context.wall = {wall->transform().position(), wall->transform().rotation()};
        } else {
            // The request has an object but no wall: there is no wall transform to send.
            return false;
        }
        return true;
    }
    const ArManager* arManager = ArManager::Instance();
    const ar::ArPlane* floor = arManager != nullptr ? arManager->PrimaryPlane.get() : nullptr;
    if (floor == nullptr) {
        // Nothing would be sent without the floor; the image is not converted for nothing.
        return false;
    }
    context.primaryPlane =
        platform::Pose{floor->transform().position(), floor->transform().rotation()};
    context.primaryPlaneNormal = floor->normal();
    return true;
}

void ARCapturer::TryStartCapture() {
    if (!ShouldStartCapture() || camera == nullptr) {
        return;
    }
    CaptureContext context;
    if (!NoteContext(context)) {
        if (context.windoors) {
            hitOnHeightWallResult.reset();
            shouldCaptureFrame_ = false;
        }
        return;
    }
    isCapturingFrame_ = true;
    ar::ArCpuImage image;
    if (!cameraManager->TryAcquireLatestCpuImage(image) || !image.valid()) {
        isCapturingFrame_ = false;
        player().LogWarning("Invalid frame");
        return;
    }
    ar::ConversionParams params;
    params.outputFormat = platform::PixelFormat::RGB24;
    params.transformation = platform::MirrorMode::None;
    params.outputDimensions = ar::ImageDimensions{image.width(), image.height()};
    // The buffer of the last image of this kind comes back from the hand-off once its file is
    // written: a steady stream of captures then converts without allocating.
    ar::AsyncConversion conversion = image.ConvertAsync(
        params, ImageHandOff::TakeSpareBuffer(context.windoors
                                                  ? ImageHandOff::Kind::ArTexture
                                                  : ImageHandOff::Kind::CornerDetectionTexture));
    image.Dispose();
    StartCoroutine(FinishCapture(std::move(conversion), context));
}

platform::Task ARCapturer::FinishCapture(ar::AsyncConversion conversion, CaptureContext context) {
    auto converted = [&conversion] {
        return conversion.status() != ar::AsyncConversionStatus::Pending;
    };
    co_await platform::Until(converted);
    if (conversion.status() != ar::AsyncConversionStatus::Ready) {
        player().LogError("ARCapturer: the camera image could not be converted");
        conversion.Dispose();
        isCapturingFrame_ = false;
        co_return;
    }
    const ar::ImageDimensions size = conversion.outputDimensions();
    std::vector<uint8_t> bytes = conversion.TakeData();
    ShowMiniature(bytes, size.width, size.height);
    if (context.windoors) {
        SendWindoorsFrame(std::move(bytes), size.width, size.height, context);
    } else {
        SendCornerFrame(std::move(bytes), size.width, size.height, context);
    }
    conversion.Dispose();
    if (platform::Camera* copy = CornerDetectionCamera.get()) {
        copy->CopyFrom(*camera);
        copy->transform().SetPositionAndRotation(context.camera.position, context.camera.rotation);
    }
}

void ARCapturer::ShowMiniature(std::span<const uint8_t> bytes, int32_t width, int32_t height) {
    platform::RawImage* miniature = TextureMiniature.get();
    if (miniature == nullptr || !miniature->isActiveAndEnabled()) {
        // Nobody sees it: the copy of the picture is not made.
        return;
    }
    // One texture for the whole capture, refilled with each frame: the bytes themselves go to
    // the host, so the picture shown is a copy, and a texture made per frame would clear and
    // map its memory anew every time.
    if (miniatureTexture_ == nullptr) {
        miniatureTexture_ =
            std::make_shared<platform::Texture2D>(width, height, platform::PixelFormat::RGB24);
    } else if (miniatureTexture_->width() != width || miniatureTexture_->height() != height) {
        miniatureTexture_->Reinitialize(width, height);
    }
    if (miniatureTexture_->LoadRawTextureData(bytes)) {
        miniature->SetTexture(miniatureTexture_);
    }
}

void ARCapturer::SendWindoorsFrame(std::vector<uint8_t>&& bytes, int32_t width, int32_t height,
                                   const CaptureContext& context) {
    if (!bytes.empty()) {
        // The wall's facing: its up once turned a quarter about its own x, i.e. its forward.
        const platform::Quat turned =
            context.wall.rotation * platform::Quat::Euler(90.0f, 0.0f, 0.0f);
        const platform::Vec3 position = context.wall.position;
        const platform::Vec3 normal = (turned * platform::Vec3::up()).normalized();
        json_.Clear();
        Write(json_, position);
        std::string planePosition = json_.str();
        json_.Clear();
        Write(json_, normal);
        std::string planeNormal = json_.str();
        Veranto::Logger::Log("Position : " + PositionText(position));
        const std::string cameraInformation = GetCameraIntrinsincsAsJson(context.camera, true);
        const auto length = static_cast<int32_t>(bytes.size());
        nativeInterface->SendArTexture(std::move(bytes), length, width, height, planePosition,
                                       planeNormal, cameraInformation);
    }
    shouldCaptureFrame_ = false;
    isCapturingFrame_ = false;
    hitOnHeightWallResult.reset();
}

void ARCapturer::SendCornerFrame(std::vector<uint8_t>&& bytes, int32_t width, int32_t height,
                                 const CaptureContext& context) {
    const double now = player().time();
    if (now - lastSentCornerDetectionFrameTime > LiveTrackingFps() && !bytes.empty() &&
        context.primaryPlane.has_value()) {
        const platform::Vec3 angles = context.camera.rotation.eulerAngles();
        const float turn = platform::Vec3::Distance(angles, lastCameraTransform);
        const bool tooFast = turn < MOVEMENT_WRAP_DISTANCE && turn > MOVEMENT_MIN_DISTANCE &&
                             lastCameraTransform != platform::Vec3::zero();
        lastCameraTransform = angles;
        if (tooFast) {
            Veranto::Logger::Log("Moving too fast for corner detection");
        } else {
            json_.Clear();
            Write(json_, context.primaryPlane->position);
            std::string planePosition = json_.str();
            json_.Clear();
            Write(json_, context.primaryPlane->rotation);
            std::string planeRotation = json_.str();
            json_.Clear();
            Write(json_, context.primaryPlaneNormal);
            std::string planeNormal = json_.str();
            const std::string cameraInformation = GetCameraIntrinsincsAsJson(context.camera, false);
            const std::string cloudPoints = CloudPointsJson();
            const auto length = static_cast<int32_t>(bytes.size());
            nativeInterface->SendCornerDetectionTexture(std::move(bytes), length, width, height,
                                                        planePosition, planeRotation, planeNormal,
                                                        cameraInformation, cloudPoints);
        }
        // Refused or sent, the next attempt waits a whole interval.
        lastSentCornerDetectionFrameTime = now;
    }
    isCapturingFrame_ = false;
}

std::string ARCapturer::CloudPointsJson() {
    json_.Clear();
    json_.BeginArray();
    if (const ar::ArPointCloudManager* clouds = pointCloudManager.get()) {
        for (const ar::ArPointCloud* cloud : clouds->trackables()) {
            for (const platform::Vec3& point : cloud->positions) {
                Write(json_, point);
            }
        }
    }
    json_.EndArray();
    return json_.str();
}

std::string ARCapturer::GetCameraIntrinsincsAsJson(const platform::Pose& cameraTransform,
                                                   bool shouldTransformForWindoors) const {
    std::optional<ar::CameraIntrinsics> intrinsics;
    ar::CameraIntrinsics read;
    if (const ar::ArCameraManager* manager = cameraManager.get();
        manager != nullptr && manager->TryGetIntrinsics(read)) {
        intrinsics = read;
    }
    return CameraInformation::Build(intrinsics, cameraTransform, shouldTransformForWindoors,
                                    platform::Screen::orientation())
        .ToJson();
}

}  // namespace orrin
