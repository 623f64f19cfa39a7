#include "ar/ArCameraManager.h"

#include <string>

#include "platform/render/Camera.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"

namespace orrin::ar {

bool ArCameraManager::TryAcquireLatestCpuImage(ArCpuImage& image) const {
    return latestImage_.TryAcquire(image);
}

bool ArCameraManager::TryGetIntrinsics(CameraIntrinsics& intrinsics) const {
    if (!intrinsics_.has_value()) {
        return false;
    }
    intrinsics = *intrinsics_;
    return true;
}

bool ArCameraManager::WantsCpuImage() const {
    return isActiveAndEnabled() && cpuImageDemand_ && cpuImageDemand_();
}

platform::Camera* ArCameraManager::camera() const {
    return gameObject().GetComponent<platform::Camera>();
}

void ArCameraManager::OnIntrinsics(const CameraIntrinsics& intrinsics) {
    // The engine camera refuses values it cannot use (with its own error line); the manager
    // then keeps the previous intrinsics too, so the two never disagree.
    platform::Camera* engineCamera = camera();
    if (engineCamera != nullptr &&
        !engineCamera->SetFromIntrinsics(intrinsics.fx, intrinsics.fy, intrinsics.cx, intrinsics.cy,
                                         intrinsics.imageWidth, intrinsics.imageHeight)) {
        return;
    }
    intrinsics_ = intrinsics;
}

void ArCameraManager::OnFrame(const CameraFrameData& frame) {
    if (!isActiveAndEnabled()) {
        return;
    }
    if (frame.cpuImage.has_value()) {
        std::string error;
        if (!latestImage_.Store(*frame.cpuImage, error)) {
            player().LogError("AR camera frame: " + error);
            return;
        }
    }
    frameReceived.Raise({frame.averageBrightness, std::nullopt});
}

}  // namespace orrin::ar
