#pragma once

#include <memory>

#include "bridge/INativeInterface.h"
#include "imaging/CameraPreview.h"
#include "platform/runtime/Task.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RawImage.h"

namespace orrin {

// Sends the live device-camera picture to the host as a JPEG at a fixed interval
// ("sendSensorCaptureTexture"). The encoding and the file write run on the worker; the main
// thread only hands the picture's bytes over.
//
// A live device-camera texture is one that a camera preview shows now (CameraPreview::Showing):
// the preview lends the picture it shows, whole, and keeps the buffer out of its pool until the
// worker has encoded it, so nothing is copied on the main thread and the picture encoded is
// neither torn nor a later one. While the worker still encodes one frame, a due frame waits for
// it (the next frame tries again) rather than queueing a second.
class SensorCameraCapturer : public platform::Component {
    ORRIN_COMPONENT_TYPE(SensorCameraCapturer)

public:
    SensorCameraCapturer();

    // Set with the scene: the image that shows the device camera (the camera preview's).
    platform::Ref<platform::RawImage> CameraImage;
    // Seconds between two frames sent; 0 or less sends none. The sensor capture's controller
    // sets it from its configuration when it is created.
    float refreshRate = 2.0f;

    float timeSinceLastTextureSending() const { return timeSinceLastTextureSending_; }
    // True from a frame handed to the worker until its JPEG has gone to the host interface.
    bool isEncoding() const { return encoding_; }

protected:
    void Update() override;

private:
    platform::Task EncodeAndSend(CameraPreview::LentPicture picture);

    std::shared_ptr<INativeInterface> nativeInterface;
    float timeSinceLastTextureSending_ = 0.0f;
    bool encoding_ = false;
};

}  // namespace orrin
