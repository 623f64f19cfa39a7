#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "platform/image/ImageChecks.h"
#include "platform/image/PixelConversion.h"

namespace orrin::platform {
namespace {

uint8_t ToByte(float value) {
    // NaN goes to 0 rather than through an undefined conversion.
    const float clamped = value >= 0.0f ? std::min(value, 1.0f) : 0.0f;
    // Rounds to nearest rather than cutting off: 0.5 gives 127.5, stored as 128. This also brings
    // every byte read by FromByte back to itself.
    return static_cast<uint8_t>(std::lround(clamped * 255.0f));
}

uint16_t ToWord(float value) {
    // Every comparison with NaN is false, so it ends up as 0 here as well.
    const float clamped = value >= 0.0f ? std::min(value, 1.0f) : 0.0f;
    return static_cast<uint16_t>(std::lround(clamped * 65535.0f));
}

float FromByte(uint8_t value) {
    return static_cast<float>(value) / 255.0f;
}

}  // namespace

Texture::Texture(int width, int height, PixelFormat format, const char* who) {
    Resize(width, height, format, who);
}

Texture::Texture(Texture&& other) noexcept
    : bytes_(std::move(other.bytes_)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      format_(other.format_),
      version_(other.version_ + 1) {
    other.bytes_.clear();
    other.MarkChanged();
}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        bytes_ = std::move(other.bytes_);
        other.bytes_.clear();
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        format_ = other.format_;
        version_ = std::max(version_, other.version_) + 1;
        other.MarkChanged();
    }
    return *this;
}

// The view borrows the bytes without copying them, so it must not be used after this texture is
// resized, assigned to, moved from or destroyed.
ImageView Texture::view() const {
    ImageView image;
    image.format = format_;
    image.width = width_;
    image.height = height_;
    // data() of an empty vector need not be null, so an empty image is given a null plane
    // explicitly.
    image.planes[0] = bytes_.empty() ? nullptr : bytes_.data();
    image.strides[0] = width_ * BytesPerPixel(format_);
    return image;
}

bool Texture::IsTextureFormat(PixelFormat format) {
    switch (format) {
        case PixelFormat::RGB24:
        case PixelFormat::RGBA32:
        case PixelFormat::R8:
        case PixelFormat::R16:
        case PixelFormat::R32F:
            return true;
        case PixelFormat::NV21:
        case PixelFormat::NV12:
            return false;
    }
    // Reached only by a value outside the enumerators listed above.
    return false;
}

bool Texture::Resize(int width, int height, PixelFormat format, const char* who) {
    if (!IsTextureFormat(format)) {
        LogImageError(std::string(who) + ": " + PixelFormatName(format) +
                      " is not a texture format");
        return false;
    }
    if (width < 0 || height < 0 || width > kMaxImageDimension || height > kMaxImageDimension) {
        LogImageError(std::string(who) + ": texture size " + std::to_string(width) + "x" +
                      std::to_string(height) + " is out of range");
        return false;
    }
    bytes_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                      static_cast<std::size_t>(BytesPerPixel(format)),
                  0);
    width_ = width;
    height_ = height;
    format_ = format;
    MarkChanged();
    return true;
}

// One-channel formats arrive in red, with green and blue 0 and alpha 1. The integer formats are
// scaled to 0..1, so an R16 value of 2000 becomes about 0.0305, which an RGBA32 target stores as
// red 8.
Color Texture::DecodeTexel(PixelFormat format, const uint8_t* texel) {
    switch (format) {
        case PixelFormat::RGB24:
            return {FromByte(texel[0]), FromByte(texel[1]), FromByte(texel[2]), 1.0f};
        case PixelFormat::RGBA32:
            return {FromByte(texel[0]), FromByte(texel[1]), FromByte(texel[2]), FromByte(texel[3])};
        case PixelFormat::R8:
            return {FromByte(texel[0]), 0.0f, 0.0f, 1.0f};
        case PixelFormat::R16: {
            uint16_t value = 0;
            // Copied bytewise because the pointer carries no alignment guarantee for a uint16_t;
            // the value is in the machine's own byte order.
            std::memcpy(&value, texel, sizeof value);
            return {static_cast<float>(value) / 65535.0f, 0.0f, 0.0f, 1.0f};
        }
        case PixelFormat::R32F: {
            float value = 0.0f;
            std::memcpy(&value, texel, sizeof value);
            // Not scaled or clamped: a stored 3.5 is red 3.5. It survives into another R32F
            // texture but saturates in the integer formats.
            return {value, 0.0f, 0.0f, 1.0f};
        }
        case PixelFormat::NV21:
        case PixelFormat::NV12:
            break;
    }
    return Color::clear();
}

// Channels the format cannot hold are dropped: RGB24 loses alpha, and the one-channel formats keep
// only red.
void Texture::EncodeTexel(PixelFormat format, const Color& color, uint8_t* texel) {
    switch (format) {
        case PixelFormat::RGB24:
            texel[0] = ToByte(color.r);
            texel[1] = ToByte(color.g);
            texel[2] = ToByte(color.b);
            return;
        case PixelFormat::RGBA32:
            texel[0] = ToByte(color.r);
            texel[1] = ToByte(color.g);
            texel[2] = ToByte(color.b);
            texel[3] = ToByte(color.a);
            return;
        case PixelFormat::R8:
            texel[0] = ToByte(color.r);
            return;
        case PixelFormat::R16: {
            const uint16_t value = ToWord(color.r);
            std::memcpy(texel, &value, sizeof value);
            return;
        }
        case PixelFormat::R32F:
            std::memcpy(texel, &color.r, sizeof color.r);
            return;
        case PixelFormat::NV21:
        case PixelFormat::NV12:
            // The texel is left untouched, since these formats have no single-texel layout to
            // write.
            return;
    }
}

}  // namespace orrin::platform
