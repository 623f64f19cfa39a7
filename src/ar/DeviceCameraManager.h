#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ar/ArCpuImage.h"
#include "ar/ArEvent.h"
#include "ar/CpuImageStore.h"
#include "platform/image/ImageView.h"
#include "platform/scene/Component.h"

namespace orrin::ar {

// A camera of the device as the host names it. Names are the host's data: compared, shown,
// never interpreted.
struct DeviceCameraInfo {
    std::string name;
    bool isFrontFacing = false;
};

struct DeviceCameraFrameEventArgs {
    std::string_view deviceName;  // valid during the raise
};

// The device's cameras in the sensor capture scene, whose tracking the host owns: the host
// streams each camera's picture, and this keeps the latest one per camera. A camera is listed
// from its first frame on.
class DeviceCameraManager : public platform::Component {
    ORRIN_COMPONENT_TYPE(DeviceCameraManager)

public:
    ArEvent<DeviceCameraFrameEventArgs> frameReceived;

    // In the order their first frames arrived.
    std::vector<DeviceCameraInfo> devices() const;
    std::size_t deviceCount() const { return devices_.size(); }
    // The latest picture of that camera; false for a camera that has sent none.
    bool TryAcquireLatestImage(std::string_view deviceName, ArCpuImage& image) const;

private:
    friend class ArFeed;
    void OnFrame(std::string_view deviceName, bool frontFacing, const platform::ImageView& image);

    struct Device {
        DeviceCameraInfo info;
        CpuImageStore latest;
    };
    // Stable places: a store must not move while a frame is copied into it.
    std::vector<std::unique_ptr<Device>> devices_;
};

}  // namespace orrin::ar
