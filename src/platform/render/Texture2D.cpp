#include "platform/render/Texture2D.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/image/ImageChecks.h"
#include "platform/image/PixelConversion.h"
#include "platform/image/PngEncoder.h"

namespace orrin::platform {
namespace {

bool CheckByteCount(std::size_t given, std::size_t expected) {
    if (given == expected) {
        return true;
    }
    LogImageError("LoadRawTextureData: " + std::to_string(given) +
                  " bytes given, the texture holds " + std::to_string(expected));
    return false;
}

}  // namespace

Texture2D::Texture2D(int width, int height, PixelFormat format, bool mipChain)
    : Texture(width, height, format, "Texture2D"), mipChain_(mipChain) {}

bool Texture2D::Reinitialize(int width, int height) {
    return Resize(width, height, format_, "Reinitialize");
}

bool Texture2D::Reinitialize(int width, int height, PixelFormat format, bool mipChain) {
    if (!Resize(width, height, format, "Reinitialize")) {
        return false;
    }
    // Set only after Resize succeeds, so a refused call keeps the old flag. Leaving the argument
    // out turns the flag off, while the two-argument overload keeps it.
    mipChain_ = mipChain;
    return true;
}

bool Texture2D::LoadRawTextureData(std::span<const uint8_t> bytes) {
    if (!CheckByteCount(bytes.size(), bytes_.size())) {
        return false;
    }
    std::copy(bytes.begin(), bytes.end(), bytes_.begin());
    MarkChanged();
    return true;
}

bool Texture2D::LoadRawTextureData(std::vector<uint8_t>&& bytes) {
    if (!CheckByteCount(bytes.size(), bytes_.size())) {
        return false;
    }
    bytes_ = std::move(bytes);
    MarkChanged();
    return true;
}

bool Texture2D::SwapRawTextureData(int width, int height, std::vector<uint8_t>& bytes) {
    if (width < 0 || height < 0 || width > kMaxImageDimension || height > kMaxImageDimension) {
        LogImageError("SwapRawTextureData: texture size " + std::to_string(width) + "x" +
                      std::to_string(height) + " is out of range");
        return false;
    }
    const std::size_t expected = static_cast<std::size_t>(width) *
                                 static_cast<std::size_t>(height) *
                                 static_cast<std::size_t>(BytesPerPixel(format_));
    if (!CheckByteCount(bytes.size(), expected)) {
        return false;
    }
    bytes_.swap(bytes);
    width_ = width;
    height_ = height;
    MarkChanged();
    return true;
}

std::vector<uint8_t> Texture2D::TakeRawTextureData() {
    std::vector<uint8_t> taken = std::move(bytes_);
    bytes_.clear();
    width_ = 0;
    height_ = 0;
    MarkChanged();
    return taken;
}

Color Texture2D::GetPixel(int x, int y) const {
    // Must come before the clamps: at width 0 the upper bound would be -1, below the lower one,
    // which std::clamp does not allow.
    if (bytes_.empty()) {
        return Color::clear();
    }
    const int column = std::clamp(x, 0, width_ - 1);
    const int row = std::clamp(y, 0, height_ - 1);
    const std::size_t bpp = static_cast<std::size_t>(BytesPerPixel(format_));
    // On a 4 x 3 RGB24 texture, (9, -2) clamps to (3, 0) and reads from byte (0 * 4 + 3) * 3 = 9.
    return DecodeTexel(format_,
                       bytes_.data() + (static_cast<std::size_t>(row) * width_ + column) * bpp);
}

bool Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        LogImageError("SetPixel: (" + std::to_string(x) + ", " + std::to_string(y) +
                      ") is outside the " + std::to_string(width_) + "x" + std::to_string(height_) +
                      " texture");
        return false;
    }
    const std::size_t bpp = static_cast<std::size_t>(BytesPerPixel(format_));
    EncodeTexel(format_, color, bytes_.data() + (static_cast<std::size_t>(y) * width_ + x) * bpp);
    MarkChanged();
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
    return JpegEncoder::Encode(view(), quality, RowOrder::BottomFirst);
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    return PngEncoder::Encode(view(), RowOrder::BottomFirst);
}

}  // namespace orrin::platform
