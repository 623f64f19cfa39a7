#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ar/ArEvent.h"
#include "ar/DeviceCameraManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RawImage.h"

namespace orrin {

// Shows one device camera's live picture in a UI image: the first camera that faces away from
// the user, or the first camera when all face the user. The choice is made once, when the
// component starts; with no camera then, it shows nothing.
class CameraPreview : public platform::Component {
    ORRIN_COMPONENT_TYPE(CameraPreview)

public:
    // Set with the scene.
    platform::Ref<platform::RawImage> CameraImage;
    // Set with the scene: the device cameras the host streams.
    platform::Ref<ar::DeviceCameraManager> DeviceCameras;

    // The camera shown; empty while none is.
    const std::string& deviceName() const { return deviceName_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnFrame(const ar::DeviceCameraFrameEventArgs& frame);

    std::string deviceName_;
    std::shared_ptr<platform::Texture2D> texture_;
    // The converted picture, reused from frame to frame.
    std::vector<uint8_t> pixels_;
    ar::ArEvent<ar::DeviceCameraFrameEventArgs>::Token subscription_ = 0;
};

}  // namespace orrin
