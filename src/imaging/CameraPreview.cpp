#include "imaging/CameraPreview.h"

#include <algorithm>

#include "ar/ArCpuImage.h"
#include "platform/image/PixelConversion.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/SceneObject.h"

namespace orrin {

void CameraPreview::Start() {
    ar::DeviceCameraManager* cameras = DeviceCameras.get();
    if (cameras == nullptr) {
        return;
    }
    const std::vector<ar::DeviceCameraInfo> devices = cameras->devices();
    if (devices.empty()) {
        return;
    }
    const auto back = std::find_if(devices.begin(), devices.end(),
                                   [](const ar::DeviceCameraInfo& d) { return !d.isFrontFacing; });
    deviceName_ = back != devices.end() ? back->name : devices.front().name;
    texture_ = std::make_shared<platform::Texture2D>(1, 1, platform::PixelFormat::RGB24);
    if (platform::RawImage* image = CameraImage.get()) {
        image->SetTexture(texture_);
    }
    subscription_ = cameras->frameReceived.Subscribe(
        [self = platform::Ref<CameraPreview>(this)](const ar::DeviceCameraFrameEventArgs& frame) {
            if (CameraPreview* live = self.get()) {
                live->OnFrame(frame);
            }
        });
}

void CameraPreview::OnDestroy() {
    if (ar::DeviceCameraManager* cameras = DeviceCameras.get()) {
        cameras->frameReceived.Unsubscribe(subscription_);
    }
    subscription_ = 0;
}

void CameraPreview::OnFrame(const ar::DeviceCameraFrameEventArgs& frame) {
    ar::ArCpuImage image;
    if (frame.deviceName != deviceName_ || !DeviceCameras ||
        !DeviceCameras->TryAcquireLatestImage(deviceName_, image)) {
        return;
    }
    if (!platform::ConvertToRgb24(image.view(), platform::MirrorMode::None, pixels_)) {
        return;
    }
    if ((texture_->width() != image.width() || texture_->height() != image.height()) &&
        !texture_->Reinitialize(image.width(), image.height())) {
        return;
    }
    texture_->LoadRawTextureData(std::span<const uint8_t>(pixels_));
}

}  // namespace orrin
