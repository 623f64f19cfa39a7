#pragma once

#include <cstdint>
#include <vector>

#include "platform/image/ImageView.h"
#include "platform/image/PixelConversion.h"

namespace orrin {

// The worker's part of a photo: a camera image converted to RGB24 with the screen orientation's
// mirror, turned a quarter counter-clockwise for the portraits, and encoded as JPEG. The
// converted rows are read as a texture holds them (row 0 at the bottom), which the landscape
// mirrors already make upright. Safe on any thread; touches no engine.
class PhotoEncoder {
public:
    static constexpr int JPEG_QUALITY = 75;

    // The working pictures, kept by the caller from shot to shot: while the size stays, a shot
    // reuses them without allocating.
    struct Buffers {
        std::vector<uint8_t> converted;
        std::vector<uint8_t> rotated;
    };
    struct Result {
        bool converted = false;  // false: the image could not be converted (nothing else done)
        int width = 0;           // of the upright picture
        int height = 0;
        std::vector<uint8_t> jpeg;  // empty when the encoder failed
    };

    static Result Encode(const platform::ImageView& image, platform::MirrorMode mirror,
                         bool quarterTurn, Buffers& buffers);
    // The upright picture of the last Encode, rows bottom first.
    static const std::vector<uint8_t>& Upright(const Buffers& buffers, bool quarterTurn) {
        return quarterTurn ? buffers.rotated : buffers.converted;
    }
};

}  // namespace orrin
