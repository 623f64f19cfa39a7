#pragma once

#include <memory>
#include <mutex>
#include <span>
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
//
// Each device frame is converted into a buffer of a small pool and swapped into the texture, so
// the texture's pixels are never rewritten in place: a picture once shown stays whole in its
// buffer until that buffer comes round again. That is what lets the picture shown be lent to a
// worker without a copy (LendPicture): a lent buffer does not come round again until the worker
// gives it back.
class CameraPreview : public platform::Component {
    ORRIN_COMPONENT_TYPE(CameraPreview)

public:
    // The preview's buffers, shared with the pictures it lends.
    struct Buffers {
        std::mutex mutex;
        std::vector<std::vector<uint8_t>> free;
        // The lent buffer once the texture has moved on to a newer picture.
        std::vector<uint8_t> lentAside;
        const uint8_t* lent = nullptr;
    };

    // The picture shown when it was lent: RGB24, rows bottom first, no padding. It stays whole
    // and unchanged until released (or destroyed), from any thread.
    class LentPicture {
    public:
        LentPicture() = default;
        LentPicture(LentPicture&& other) noexcept;
        LentPicture& operator=(LentPicture&& other) noexcept;
        LentPicture(const LentPicture&) = delete;
        LentPicture& operator=(const LentPicture&) = delete;
        ~LentPicture() { Release(); }

        std::span<const uint8_t> pixels() const { return pixels_; }
        int width() const { return width_; }
        int height() const { return height_; }
        bool empty() const { return pixels_.empty(); }
        // Gives the buffer back to the preview; the picture is empty afterwards.
        void Release();

    private:
        friend class CameraPreview;
        std::shared_ptr<Buffers> buffers_;
        // Keeps the buffer alive while the texture still owns it.
        std::shared_ptr<const platform::Texture2D> texture_;
        std::span<const uint8_t> pixels_;
        int width_ = 0;
        int height_ = 0;
    };

    // Set with the scene.
    platform::Ref<platform::RawImage> CameraImage;
    // Set with the scene: the device cameras the host streams.
    platform::Ref<ar::DeviceCameraManager> DeviceCameras;

    // The camera shown; empty while none is.
    const std::string& deviceName() const { return deviceName_; }

    // The live preview whose device-camera texture this is; nullptr for any other texture.
    static CameraPreview* Showing(const platform::Texture2D* texture);

    // Lends the picture shown; false while an earlier lent picture is still out (one at a time)
    // or before a picture is shown.
    bool LendPicture(LentPicture& picture);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnFrame(const ar::DeviceCameraFrameEventArgs& frame);
    std::vector<uint8_t> TakeFreeBuffer();
    // Back to the pool, unless it is the lent one.
    void ReturnBuffer(std::vector<uint8_t>&& buffer);

    std::string deviceName_;
    std::shared_ptr<platform::Texture2D> texture_;
    std::shared_ptr<Buffers> buffers_ = std::make_shared<Buffers>();
    ar::ArEvent<ar::DeviceCameraFrameEventArgs>::Token subscription_ = 0;
};

}  // namespace orrin
