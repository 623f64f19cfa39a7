#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "sensor/SensorCameraConfig.h"

namespace orrin::platform {
class Camera;
}

namespace orrin {

// Sets up one engine camera of the sensor capture from the host camera's description and one of
// three screen layouts, so the overlay matches the host's physical camera. It sits on an object
// that already carries the engine camera.
class SensorCaptureCamera : public platform::Component {
    ORRIN_COMPONENT_TYPE(SensorCaptureCamera)

public:
    // Set with the scene.
    float AspectRatio = 1.3333334f;
    bool UseScreenResolutionForAspect = false;

    // The current field-of-view value, in thousandths of a radian.
    float FieldOfViewInPx = 0.0f;
    // How far the viewport overflows the screen vertically on each side (layouts 1 and 2), and
    // its side margin (layout 1), in pixels.
    float CameraHeightMargin = 0.0f;
    float CameraWidthMargin = 0.0f;

    // The engine camera on the same object; null before Awake.
    platform::Camera* camera() const { return camera_.get(); }
    int screenConfiguration() const { return screenConfiguration_; }
    const SensorCameraConfig& cameraConfig() const { return cameraConfig_; }

    void UpdateCameraResolution();
    void UpdateFieldOfView(const SensorCameraConfig& sensorCameraConfig);
    void UpdateFovAngle();
    // Layout 0 -> 1 -> 2 -> 0, with a toast naming the new one.
    void ChangeScreenConfiguration();
    static double GetVerticalFovAngleFromLength(double fovLength);

protected:
    void Awake() override;

private:
    platform::Ref<platform::Camera> camera_;
    SensorCameraConfig cameraConfig_;
    int screenConfiguration_ = 1;
};

}  // namespace orrin
