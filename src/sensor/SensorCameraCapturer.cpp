#include "sensor/SensorCameraCapturer.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "bridge/NativeInterface.h"
#include "platform/image/ImageView.h"
#include "platform/image/JpegEncoder.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/Time.h"

namespace orrin {

namespace {

// Below this width the device camera has not delivered a picture yet.
constexpr int kSensorCaptureMinCameraWidth = 16;
constexpr int kSensorCaptureJpegQuality = 75;

}  // namespace

SensorCameraCapturer::SensorCameraCapturer()
    : nativeInterface(std::make_shared<NativeInterface>()) {}

void SensorCameraCapturer::Update() {
    if (refreshRate <= 0.0f) {
        return;
    }
    timeSinceLastTextureSending_ += platform::Time::deltaTime();
    if (!(timeSinceLastTextureSending_ > refreshRate) || encoding_) {
        return;
    }
    timeSinceLastTextureSending_ = 0.0f;
    platform::RawImage* image = CameraImage.get();
    const platform::Texture2D* texture = image != nullptr ? image->texture().get() : nullptr;
    CameraPreview* preview = CameraPreview::Showing(texture);
    if (preview == nullptr || texture->width() <= kSensorCaptureMinCameraWidth) {
        return;
    }
    CameraPreview::LentPicture picture;
    if (!preview->LendPicture(picture)) {
        return;
    }
    encoding_ = true;
    StartCoroutine(EncodeAndSend(std::move(picture)));
}

platform::Task SensorCameraCapturer::EncodeAndSend(CameraPreview::LentPicture picture) {
    // Shared so the job can be copied into the worker queue; only the job uses it.
    auto lent = std::make_shared<CameraPreview::LentPicture>(std::move(picture));
    auto encode = [lent]() {
        CameraPreview::LentPicture& picture = *lent;
        platform::ImageView view;
        view.format = platform::PixelFormat::RGB24;
        view.width = picture.width();
        view.height = picture.height();
        view.planes[0] = picture.pixels().data();
        view.strides[0] = picture.width() * 3;
        // Rows are stored bottom first; the file starts with the top row, upright.
        std::vector<uint8_t> jpeg = platform::JpegEncoder::Encode(view, kSensorCaptureJpegQuality,
                                                                  platform::RowOrder::BottomFirst);
        // Back to the preview before the main thread hears of the result.
        picture.Release();
        return jpeg;
    };
    std::vector<uint8_t> jpeg = co_await platform::OnWorker(encode);
    encoding_ = false;
    if (jpeg.empty()) {
        co_return;  // the encoder has logged why
    }
    const auto length = static_cast<int32_t>(jpeg.size());
    nativeInterface->SendSensorCaptureTexture(std::move(jpeg), length);
}

}  // namespace orrin
