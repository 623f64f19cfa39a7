#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "ar/ArCpuImage.h"
#include "ar/ArEvent.h"
#include "ar/ArTypes.h"
#include "ar/CpuImageStore.h"
#include "platform/input/Screen.h"
#include "platform/math/Matrix4x4.h"
#include "platform/scene/Component.h"

namespace orrin::platform {
class Camera;
}

namespace orrin::ar {

struct ArCameraFrameEventArgs {
    // The light estimate, when the host sent one.
    std::optional<float> averageBrightness;
    // How the sensor's images map onto the display, made from the screen orientation (see
    // ArCameraManager::DisplayMatrix). Absent only on a framework that has none; readers then
    // take the identity.
    std::optional<platform::Matrix4x4> displayMatrix;
};

// On the AR camera object: the camera frame events, the latest CPU image and the intrinsics.
// While disabled (or inactive) it takes no frames: no event, no image.
class ArCameraManager : public platform::Component {
    ORRIN_COMPONENT_TYPE(ArCameraManager)

public:
    // Raised for each camera frame the host delivers, after its CPU image (if any) is in place.
    ArEvent<ArCameraFrameEventArgs> frameReceived;

    // The CPU image of the latest frame that had one; false before the first.
    bool TryAcquireLatestCpuImage(ArCpuImage& image) const;
    // The host's last intrinsics; false before the first.
    bool TryGetIntrinsics(CameraIntrinsics& intrinsics) const;

    // The engine camera on this object, or nullptr.
    platform::Camera* camera() const;

    // The latest CPU image's bytes for a worker to read; see CpuImageStore::ShareLatest.
    std::shared_ptr<const CpuImageData> ShareLatestCpuImage() { return latestImage_.ShareLatest(); }
    // How many CPU images arrived: a reader tells a new one from the one it saw.
    uint64_t cpuImageCount() const { return latestImage_.storedCount(); }

    // Whoever turns CPU images into something says here whether it will use the next frame's
    // image, so the host converts one only then. None set: no image is wanted. Two readers
    // ask, each through its own slot: the frames for the host's recogniser and the photos.
    enum class CpuImageReader { HostFrames, Photos };
    void SetCpuImageDemand(std::function<bool()> wanted) {
        SetCpuImageDemand(CpuImageReader::HostFrames, std::move(wanted));
    }
    void SetCpuImageDemand(CpuImageReader reader, std::function<bool()> wanted) {
        cpuImageDemand_[static_cast<size_t>(reader)] = std::move(wanted);
    }
    // False while the manager takes no frames.
    bool WantsCpuImage() const;

    // The display matrix of a screen orientation. The sensor's images (depth and confidence)
    // come in its own orientation, upright when the device is held in landscape left; the matrix
    // maps a display coordinate (u, v) in [0, 1], v up, to the image coordinate
    // (m00·u + m01·v + m02, m10·u + m11·v + m12) that shows there, so the image looks upright
    // on the screen: identity in landscape left, a half turn in landscape right, a quarter turn
    // either way in the portraits.
    static platform::Matrix4x4 DisplayMatrix(platform::ScreenOrientation orientation);

private:
    friend class ArFeed;
    void OnIntrinsics(const CameraIntrinsics& intrinsics);
    void OnFrame(const CameraFrameData& frame);

    CpuImageStore latestImage_;
    std::optional<CameraIntrinsics> intrinsics_;
    std::array<std::function<bool()>, 2> cpuImageDemand_;
};

}  // namespace orrin::ar
