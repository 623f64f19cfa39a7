/*
 * Keeps the newest image of each device camera, keyed by device name, and announces each stored
 * frame. A device enters the list with its first valid frame, so devices() lists only cameras that
 * have delivered one. TryAcquireLatestImage shares the stored copy instead of copying again.
 */
#include "ar/DeviceCameraManager.h"

#include "platform/runtime/Player.h"

namespace orrin::ar {

std::vector<DeviceCameraInfo> DeviceCameraManager::devices() const {
    std::vector<DeviceCameraInfo> infos;
    infos.reserve(devices_.size());
    for (const auto& device : devices_) {
        infos.push_back(device->info);
    }
    return infos;
}

bool DeviceCameraManager::TryAcquireLatestImage(std::string_view deviceName,
                                                ArCpuImage& image) const {
    for (const auto& device : devices_) {
        if (device->info.name == deviceName) {
            return device->latest.TryAcquire(image);
        }
    }
    // An unknown name also empties the caller's image, matching what the store does when it has
    // none.
    image = ArCpuImage();
    return false;
}

void DeviceCameraManager::OnFrame(std::string_view deviceName, bool frontFacing,
                                  const platform::ImageView& image) {
    if (!isActiveAndEnabled()) {
        return;
    }
    std::string error;
    // Checked before the lookup, so a malformed frame registers no device. Store repeats the same
    // check on the same image, which is why its result is not tested below.
    if (!CpuImageStore::Check(image, error)) {
        player().LogError("device camera frame: " + error);
        return;
    }
    Device* device = nullptr;
    for (const auto& known : devices_) {
        if (known->info.name == deviceName) {
            device = known.get();
        }
    }
    if (device == nullptr) {
        devices_.push_back(std::make_unique<Device>());
        device = devices_.back().get();
        device->info.name = std::string(deviceName);
    }
    device->info.isFrontFacing = frontFacing;
    device->latest.Store(image, error);
    frameReceived.Raise({device->info.name});
}

}  // namespace orrin::ar
