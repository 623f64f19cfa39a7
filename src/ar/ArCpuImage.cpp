#include "ar/ArCpuImage.h"

#include "ar/CpuImageStore.h"
#include "platform/image/ImageChecks.h"
#include "platform/runtime/Player.h"

namespace orrin::ar {

int32_t ArCpuImage::width() const {
    return data_ != nullptr ? data_->width : 0;
}

int32_t ArCpuImage::height() const {
    return data_ != nullptr ? data_->height : 0;
}

platform::PixelFormat ArCpuImage::format() const {
    // RGB24 is a filler for an empty handle, so ask valid() before acting on the format.
    return data_ != nullptr ? data_->format : platform::PixelFormat::RGB24;
}

int ArCpuImage::planeCount() const {
    return data_ != nullptr ? data_->planeCount : 0;
}

ArCpuImage::Plane ArCpuImage::GetPlane(int index) const {
    if (data_ == nullptr || index < 0 || index >= data_->planeCount) {
        return {};
    }
    // Planes after the first are taken as interleaved chroma, so reading one channel there steps
    // by 2 bytes.
    const int pixelStride = index == 0 ? platform::BytesPerPixel(data_->format) : 2;
    return {data_->planes[index], data_->strides[index], pixelStride};
}

platform::ImageView ArCpuImage::view() const {
    return data_ != nullptr ? data_->view() : platform::ImageView{};
}

bool ArCpuImage::Convert(const ConversionParams& params, std::vector<uint8_t>& out) const {
    if (data_ == nullptr) {
        platform::LogImageError("CPU image conversion: the image was released");
        return false;
    }
    if (params.outputFormat != platform::PixelFormat::RGB24) {
        platform::LogImageError("CPU image conversion: only RGB24 output is supported");
        return false;
    }
    if (params.outputDimensions.has_value() && (params.outputDimensions->width != data_->width ||
                                                params.outputDimensions->height != data_->height)) {
        platform::LogImageError("CPU image conversion: the output must have the image's size");
        return false;
    }
    return platform::ConvertToRgb24(data_->view(), params.transformation, out);
}

AsyncConversion ArCpuImage::ConvertAsync(const ConversionParams& params,
                                         std::vector<uint8_t> storage) const {
    auto state = std::make_shared<AsyncConversion::State>();
    state->data = std::move(storage);
    state->params = params;
    state->player = platform::Player::TryCurrent();
    state->readyFrame = state->player != nullptr ? state->player->frameCount() + 1 : 0;
    state->failed = !Convert(params, state->data);
    if (!state->failed) {
        state->dimensions = {data_->width, data_->height};
    }
    return AsyncConversion(std::move(state));
}

}  // namespace orrin::ar
