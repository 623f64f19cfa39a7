#include "sim/CameraImage.h"

#include <algorithm>

namespace orrin::sim {

namespace {
constexpr std::uint8_t kNeutralChroma = 128;
}  // namespace

CameraImage::CameraImage(int32_t width, int32_t height) : width_(width), height_(height) {}

int32_t CameraImage::ByteCount() const {
    return width_ * height_ + width_ * ((height_ + 1) / 2);
}

const orrin_image& CameraImage::Image() {
    if (pixels_.empty()) {
        pixels_.resize(static_cast<size_t>(ByteCount()));
        const size_t luma = static_cast<size_t>(width_) * static_cast<size_t>(height_);
        for (int32_t y = 0; y < height_; ++y) {
            std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_, width_,
                        static_cast<std::uint8_t>(64 + (128 * y) / height_));
        }
        std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(luma), pixels_.end(),
                  kNeutralChroma);
        image_.format = ORRIN_PIXEL_FORMAT_NV21;
        image_.width = width_;
        image_.height = height_;
        image_.planes[0] = pixels_.data();
        image_.planes[1] = pixels_.data() + luma;
        image_.strides[0] = width_;
        image_.strides[1] = width_;
    }
    return image_;
}

std::uint8_t* CameraImage::Luma() {
    Image();
    return pixels_.data();
}

}  // namespace orrin::sim
