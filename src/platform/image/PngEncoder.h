#pragma once

#include <cstdint>
#include <vector>

#include "platform/image/ImageView.h"
#include "platform/image/RowOrder.h"

namespace orrin::platform {

// PNG files with libpng: RGB24, RGBA32 and R8 as 8-bit RGB, RGBA and grayscale; R16 (native
// uint16_t values) as 16-bit grayscale, so depth in millimetres keeps every bit.
class PngEncoder {
public:
    // The whole file, or an empty vector and one error line when the format cannot be written
    // as PNG, the size or stride is out of range, or the library fails. Uses a fast zlib level:
    // these files are written while a capture runs, and they are not kept long.
    static std::vector<uint8_t> Encode(const ImageView& image, RowOrder order = RowOrder::TopFirst);
};

}  // namespace orrin::platform
