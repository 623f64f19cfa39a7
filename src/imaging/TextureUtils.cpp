#include "imaging/TextureUtils.h"

#include <cstddef>

#include "platform/image/ImageChecks.h"
#include "platform/image/PixelConversion.h"

namespace orrin {

// The platform's turns name their direction for pictures whose row 0 is the top row; with row
// 0 at the bottom the same byte moves turn the other way, so the counter-clockwise texture turn
// is the platform's Clockwise90 (same formula, (x, y) -> (H - 1 - y, x)).
bool TextureUtils::RotateRgb24(std::span<const uint8_t> source, int width, int height,
                               std::span<uint8_t> destination, bool clockwise) {
    return platform::RotateRgb24(source, width, height, destination,
                                 clockwise ? platform::RotationMode::CounterClockwise90
                                           : platform::RotationMode::Clockwise90);
}

std::optional<platform::Texture2D> TextureUtils::RotateTexture(const platform::Texture2D& texture,
                                                               bool clockwise) {
    if (texture.format() != platform::PixelFormat::RGB24) {
        platform::LogImageError("RotateTexture: only RGB24 textures are turned");
        return std::nullopt;
    }
    std::optional<platform::Texture2D> rotated;
    rotated.emplace(texture.height(), texture.width(), platform::PixelFormat::RGB24, true);
    if (!RotateRgb24(texture.GetRawTextureData(), texture.width(), texture.height(),
                     rotated->GetRawTextureData(), clockwise)) {
        return std::nullopt;
    }
    rotated->Apply();
    return rotated;
}

}  // namespace orrin
