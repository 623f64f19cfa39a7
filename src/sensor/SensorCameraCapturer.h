#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RawImage.h"

namespace orrin {

// Sends the live device-camera picture to the host as a JPEG at a fixed interval
// ("sendSensorCaptureTexture"). The encoding and the file write run on the worker; the main
// thread only hands the picture's bytes over.
class SensorCameraCapturer : public platform::Component {
    ORRIN_COMPONENT_TYPE(SensorCameraCapturer)

public:
    // Set with the scene: the image that shows the device camera (the camera preview's).
    platform::Ref<platform::RawImage> CameraImage;
    // Seconds between two frames sent; 0 or less sends none. The sensor capture's controller
    // sets it from its configuration when it is created.
    float refreshRate = 2.0f;

protected:
    void Update() override;
};

}  // namespace orrin
