#pragma once

#include <cstdint>
#include <vector>

#include "platform/image/ImageView.h"

namespace orrin::platform {

// JPEG files straight from NV21 and NV12 camera images, turned by quarter turns on the way, with
// libyuv and libjpeg-turbo. The image's own 4:2:0 planes are encoded as they are, turned and
// brought from the camera's limited range (BT.601, luma 16..235) to the full range a JPEG holds,
// which spares the conversion to RGB and back that encoding an RGB picture costs. The colours are
// those of converting to RGB first (BT.601 limited range, as PixelConversion reads camera images)
// up to rounding. Safe on any thread.
class YuvJpegEncoder {
public:
    // Turns of a picture whose row 0 is its top row, as it is seen.
    enum class Turn { None, Clockwise90, Rotate180, CounterClockwise90 };

    // Working storage a caller keeps from one picture to the next.
    struct Work {
        std::vector<uint8_t> planes;
    };

    static bool CanEncode(PixelFormat format) {
        return format == PixelFormat::NV21 || format == PixelFormat::NV12;
    }
    // The whole file, or an empty vector and one error line (where an engine is current) for
    // an image of another format or out of range, or a failure of a library. `width` and
    // `height` become the turned picture's size.
    static std::vector<uint8_t> Encode(const ImageView& image, Turn turn, int quality, Work& work,
                                       int& width, int& height);
};

}  // namespace orrin::platform
