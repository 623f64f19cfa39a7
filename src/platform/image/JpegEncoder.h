#pragma once

#include <cstdint>
#include <vector>

#include "platform/image/ImageView.h"
#include "platform/image/RowOrder.h"

namespace orrin::platform {

// JPEG files from RGB24, RGBA32 (alpha dropped) and R8 (grayscale) images, with libjpeg-turbo.
class JpegEncoder {
public:
    static constexpr int kDefaultQuality = 75;

    // The whole file, or an empty vector and one error line when the format cannot be written
    // as JPEG, the size or stride is out of range, or the library fails. Colour images are
    // written with 4:2:0 chroma subsampling; quality is clamped to 1..100.
    static std::vector<uint8_t> Encode(const ImageView& image, int quality = kDefaultQuality,
                                       RowOrder order = RowOrder::TopFirst);
};

}  // namespace orrin::platform
