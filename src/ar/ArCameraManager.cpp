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
    if (!isActiveAndEnabled()) {
        return false;
    }
    for (const std::function<bool()>& wanted : cpuImageDemand_) {
        if (wanted && wanted()) {
            return true;
        }
    }
    return false;
}

platform::Camera* ArCameraManager::camera() const {
    return gameObject().GetComponent<platform::Camera>();
}

void ArCameraManager::OnIntrinsics(const CameraIntrinsics& intrinsics) {
    // The engine camera refuses values it cannot use (with its own error line); the manager
    // then keeps the previous intrinsics too, so the two never disagree.
    platform::Camera* engineCamera = camera();
    // Without an engine camera nothing can refuse the values, so they are stored.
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
    frameReceived.Raise({frame.averageBrightness, DisplayMatrix(platform::Screen::orientation())});
}

platform::Matrix4x4 ArCameraManager::DisplayMatrix(platform::ScreenOrientation orientation) {
    platform::Matrix4x4 m = platform::Matrix4x4::identity();
    const auto set = [&m](float m00, float m01, float m02, float m10, float m11, float m12) {
        m.at(0, 0) = m00;
        m.at(0, 1) = m01;
        m.at(0, 2) = m02;
        m.at(1, 0) = m10;
        m.at(1, 1) = m11;
        m.at(1, 2) = m12;
    };
    switch (orientation) {
        case platform::ScreenOrientation::LandscapeLeft:
            break;
        case platform::ScreenOrientation::LandscapeRight:
            set(-1, 0, 1, 0, -1, 1);
            break;
        case platform::ScreenOrientation::Portrait:
            // The image's top lies along the screen's right edge.
            set(0, -1, 1, 1, 0, 0);
            break;
        case platform::ScreenOrientation::PortraitUpsideDown:
            set(0, 1, 0, -1, 0, 1);
            break;
    }
    return m;
}

}  // namespace orrin::ar
