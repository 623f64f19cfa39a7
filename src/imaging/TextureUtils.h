#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/render/Texture2D.h"

namespace orrin {

// Quarter turns of RGB24 pictures, in texture coordinates ((0, 0) the bottom-left pixel). For
// a source of W x H the result is H wide and W high:
//   counter-clockwise: the source pixel (x, y) goes to (H - 1 - y, x);
//   clockwise:         the source pixel (x, y) goes to (y, W - 1 - x).
class TextureUtils {
public:
    // A new RGB24 texture with a mip chain; none (with one error line) for a source that is
    // not RGB24.
    static std::optional<platform::Texture2D> RotateTexture(const platform::Texture2D& texture,
                                                            bool clockwise);

    // The same turn on packed RGB24 rows, row 0 first, for a worker that has the bytes without
    // a texture; the formulas hold with y counted from row 0. `destination` must hold
    // width * height * 3 bytes and not overlap `source`; false with one error line (where an
    // engine is current) otherwise, and nothing written.
    static bool RotateRgb24(std::span<const uint8_t> source, int width, int height,
                            std::span<uint8_t> destination, bool clockwise);
};

}  // namespace orrin
