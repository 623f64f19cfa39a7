#include "sensor/SensorCaptureCamera.h"

#include <cmath>
#include <string>

#include "bridge/FloatText.h"
#include "bridge/ToastService.h"
#include "bridge/veranto/Logger.h"
#include "platform/input/Screen.h"
#include "platform/math/Vec2.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

namespace orrin {

namespace {

constexpr double kSensorCameraRadToDeg = 57.29577951308232;
constexpr float kSensorCameraFixedWidth = 640.0f;
constexpr float kSensorCameraFixedHeight = 480.0f;

}  // namespace

void SensorCaptureCamera::Awake() {
    camera_ = gameObject().GetComponent<platform::Camera>();
    UpdateCameraResolution();
}

void SensorCaptureCamera::UpdateCameraResolution() {
    platform::Camera* camera = camera_.get();
    if (camera == nullptr) {
        return;
    }
    const auto screenWidth = static_cast<float>(platform::Screen::width());
    const auto screenHeight = static_cast<float>(platform::Screen::height());
    if (!(screenWidth > 0.0f && screenHeight > 0.0f)) {
        // No display yet: there is nothing to lay the picture out on.
        return;
    }
    switch (screenConfiguration_) {
        case 0:
            camera->SetPixelRect({(screenWidth - kSensorCameraFixedWidth) / 2.0f,
                                  (screenHeight - kSensorCameraFixedHeight) / 2.0f,
                                  kSensorCameraFixedWidth, kSensorCameraFixedHeight});
            break;
        case 1: {
            const float width = AspectRatio * screenHeight;
            camera->SetPixelRect({(screenWidth - width) / 2.0f, 0.0f, width, screenHeight});
            CameraWidthMargin = (screenWidth - width) / 2.0f;
            CameraHeightMargin = (screenHeight * screenWidth / width - screenHeight) / 2.0f;
            break;
        }
        case 2: {
            const float height = screenWidth * kSensorCameraFixedHeight / kSensorCameraFixedWidth;
            camera->SetPixelRect({0.0f, 0.0f, screenWidth, height});
            CameraHeightMargin = (height - screenHeight) / 2.0f;
            camera->SetAspect(AspectRatio);
            break;
        }
        default:
            camera->SetPixelRect({0.0f, 0.0f, 0.0f, 0.0f});
            break;
    }
}

void SensorCaptureCamera::UpdateFieldOfView(const SensorCameraConfig& sensorCameraConfig) {
    cameraConfig_ = sensorCameraConfig;
    FieldOfViewInPx = sensorCameraConfig.FovX;
    platform::Camera* camera = camera_.get();
    if (camera != nullptr && camera->usePhysicalProperties() &&
        sensorCameraConfig.FocalLength > 0.0f) {
        // The engine derives the field of view from the lens and the sensor.
        camera->SetFocalLength(sensorCameraConfig.FocalLength);
        camera->SetSensorSize(
            platform::Vec2{sensorCameraConfig.SensorSizeX, sensorCameraConfig.SensorSizeY});
        return;
    }
    UpdateFovAngle();
}

void SensorCaptureCamera::UpdateFovAngle() {
    platform::Camera* camera = camera_.get();
    const double angle = GetVerticalFovAngleFromLength(FieldOfViewInPx);
    Veranto::Logger::Log("FOV angle is now " + FloatText(static_cast<float>(angle)));
    if (camera == nullptr) {
        return;
    }
    camera->SetFieldOfView(static_cast<float>(angle));

    float aspect = AspectRatio;
    if (UseScreenResolutionForAspect) {
        const int32_t width = platform::Screen::width();
        const int32_t height = platform::Screen::height();
        Veranto::Logger::Log("New aspect ratio is " + FloatText(AspectRatio) + " with " +
                             std::to_string(width) + " and " + std::to_string(height));
        if (height > 0) {
            aspect = static_cast<float>(width) / static_cast<float>(height);
        }
    }
    const double current = static_cast<double>(camera->fieldOfView()) / kSensorCameraRadToDeg;
    const double horizontal = 2.0 *
                              std::atan(static_cast<double>(aspect) * std::tan(current / 2.0)) *
                              kSensorCameraRadToDeg;
    Veranto::Logger::Log("HFOV: " + FloatText(static_cast<float>(horizontal)));
    camera->SetFieldOfView(static_cast<float>(horizontal));
}

void SensorCaptureCamera::ChangeScreenConfiguration() {
    screenConfiguration_ = (screenConfiguration_ + 1) % 3;
    ToastService::Toaster("New screen config is : " + std::to_string(screenConfiguration_), false);
    UpdateCameraResolution();
}

double SensorCaptureCamera::GetVerticalFovAngleFromLength(double fovLength) {
    return fovLength / 1000.0 * kSensorCameraRadToDeg;
}

}  // namespace orrin
