#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/image/ImageChecks.h"
#include "platform/render/Texture2D.h"

namespace orrin::platform {

RenderTexture::RenderTexture(int width, int height, PixelFormat format, int depthBits)
    : Texture(width, height, format, "RenderTexture"), depthBits_(depthBits) {}

bool RenderTexture::ReadPixels(Texture2D& destination) const {
    if (destination.width() != width_ || destination.height() != height_) {
        LogImageError("ReadPixels: the " + std::to_string(destination.width()) + "x" +
                      std::to_string(destination.height()) + " texture cannot take the " +
                      std::to_string(width_) + "x" + std::to_string(height_) + " render target");
        return false;
    }
    const std::span<uint8_t> out = destination.GetRawTextureData();
    destination.Apply();
    if (destination.format() == format_) {
        std::copy(bytes_.begin(), bytes_.end(), out.begin());
        return true;
    }
    const auto inBpp = static_cast<std::size_t>(BytesPerPixel(format_));
    const auto outBpp = static_cast<std::size_t>(BytesPerPixel(destination.format()));
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    for (std::size_t i = 0; i < count; ++i) {
        EncodeTexel(destination.format(), DecodeTexel(format_, bytes_.data() + i * inBpp),
                    out.data() + i * outBpp);
    }
    return true;
}

}  // namespace orrin::platform
