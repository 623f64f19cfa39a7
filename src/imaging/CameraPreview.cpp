#include "imaging/CameraPreview.h"

#include <algorithm>
#include <utility>

#include "ar/ArCpuImage.h"
#include "platform/image/PixelConversion.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"

namespace orrin {

namespace {

// The texture, the buffer being converted into, and one lent out: three buffers in steady state.
constexpr std::size_t kCameraPreviewPoolSize = 4;

// The previews that show a device camera now, per player.
struct CameraPreviewRegistry {
    std::vector<platform::Ref<CameraPreview>> previews;
};

}  // namespace

CameraPreview::LentPicture::LentPicture(LentPicture&& other) noexcept
    : buffers_(std::move(other.buffers_)),
      texture_(std::move(other.texture_)),
      pixels_(std::exchange(other.pixels_, {})),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

CameraPreview::LentPicture& CameraPreview::LentPicture::operator=(LentPicture&& other) noexcept {
    if (this != &other) {
        Release();
        buffers_ = std::move(other.buffers_);
        texture_ = std::move(other.texture_);
        pixels_ = std::exchange(other.pixels_, {});
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
    }
    return *this;
}

void CameraPreview::LentPicture::Release() {
    if (buffers_) {
        std::lock_guard<std::mutex> lock(buffers_->mutex);
        buffers_->lent = nullptr;
        if (!buffers_->lentAside.empty() && buffers_->free.size() < buffers_->free.capacity()) {
            buffers_->free.push_back(std::move(buffers_->lentAside));
        }
        buffers_->lentAside = {};
    }
    buffers_.reset();
    texture_.reset();
    pixels_ = {};
    width_ = 0;
    height_ = 0;
}

CameraPreview* CameraPreview::Showing(const platform::Texture2D* texture) {
    if (texture == nullptr) {
        return nullptr;
    }
    for (const auto& ref : platform::Player::Current().Statics<CameraPreviewRegistry>().previews) {
        CameraPreview* preview = ref.get();
        if (preview != nullptr && preview->texture_.get() == texture) {
            return preview;
        }
    }
    return nullptr;
}

bool CameraPreview::LendPicture(LentPicture& picture) {
    picture.Release();
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) {
        return false;
    }
    const std::span<const uint8_t> pixels =
        static_cast<const platform::Texture2D&>(*texture_).GetRawTextureData();
    {
        std::lock_guard<std::mutex> lock(buffers_->mutex);
        if (buffers_->lent != nullptr) {
            return false;
        }
        buffers_->lent = pixels.data();
    }
    picture.buffers_ = buffers_;
    picture.texture_ = texture_;
    picture.pixels_ = pixels;
    picture.width_ = texture_->width();
    picture.height_ = texture_->height();
    return true;
}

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
    buffers_->free.reserve(kCameraPreviewPoolSize);
    if (platform::RawImage* image = CameraImage.get()) {
        image->SetTexture(texture_);
    }
    player().Statics<CameraPreviewRegistry>().previews.emplace_back(this);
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
    auto& previews = player().Statics<CameraPreviewRegistry>().previews;
    std::erase_if(previews, [this](const platform::Ref<CameraPreview>& ref) {
        return ref.get() == nullptr || ref.get() == this;
    });
}

std::vector<uint8_t> CameraPreview::TakeFreeBuffer() {
    std::lock_guard<std::mutex> lock(buffers_->mutex);
    if (buffers_->free.empty()) {
        return {};
    }
    std::vector<uint8_t> buffer = std::move(buffers_->free.back());
    buffers_->free.pop_back();
    return buffer;
}

void CameraPreview::ReturnBuffer(std::vector<uint8_t>&& buffer) {
    std::lock_guard<std::mutex> lock(buffers_->mutex);
    if (buffers_->lent != nullptr && buffer.data() == buffers_->lent) {
        // A worker still reads it: it comes back when the worker is done.
        buffers_->lentAside = std::move(buffer);
        return;
    }
    if (buffers_->free.size() < buffers_->free.capacity()) {
        buffers_->free.push_back(std::move(buffer));
    }
}

void CameraPreview::OnFrame(const ar::DeviceCameraFrameEventArgs& frame) {
    ar::ArCpuImage image;
    if (frame.deviceName != deviceName_ || !DeviceCameras ||
        !DeviceCameras->TryAcquireLatestImage(deviceName_, image)) {
        return;
    }
    // Converted into a buffer nobody reads, then swapped in whole: the texture never shows a
    // half-converted picture, and a lent one is never written over. Camera frames come top row
    // first and a texture keeps its bottom row first, so the rows are reversed on the way: the
    // picture stands upright on screen and in the files made from the texture.
    std::vector<uint8_t> target = TakeFreeBuffer();
    if (!platform::ConvertToRgb24(image.view(), platform::MirrorMode::MirrorY, target) ||
        !texture_->SwapRawTextureData(image.width(), image.height(), target)) {
        ReturnBuffer(std::move(target));
        return;
    }
    // `target` now holds the picture shown before.
    ReturnBuffer(std::move(target));
}

}  // namespace orrin
