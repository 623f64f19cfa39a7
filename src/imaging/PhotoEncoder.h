#pragma once

#include <cstdint>
#include <vector>

#include "platform/image/ImageView.h"
#include "platform/image/PixelConversion.h"
#include "platform/image/YuvJpegEncoder.h"

namespace orrin {

// The worker's part of a photo: a camera image converted to RGB24 with the screen orientation's
// mirror, turned a quarter counter-clockwise for the portraits, and encoded as JPEG. The
// converted rows are read as a texture holds them (row 0 at the bottom), which the landscape
// mirrors already make upright. Safe on any thread; touches no engine.
//
// NV21 and NV12 images, the usual camera images, take a shorter way to the same photo unless the
// upright RGB picture itself is wanted: their planes are turned as the mirror and the quarter
// turn together turn the picture (none in landscape left, a half turn in landscape right, a
// quarter clockwise in portrait, counter-clockwise in portrait upside down) and encoded as they
// are, without the conversion to RGB and back.
class PhotoEncoder {
public:
    static constexpr int JPEG_QUALITY = 75;

    // The working pictures, kept by the caller from shot to shot: while the size stays, a shot
    // reuses them without allocating.
    struct Buffers {
        std::vector<uint8_t> converted;
        std::vector<uint8_t> rotated;
        platform::YuvJpegEncoder::Work yuv;
    };
    struct Result {
        bool converted = false;  // false: the image could not be converted (nothing else done)
        int width = 0;           // of the upright picture
        int height = 0;
        std::vector<uint8_t> jpeg;  // empty when the encoder failed
    };

    // With `keepPicture` the upright RGB picture is made whatever the format (see Upright).
    static Result Encode(const platform::ImageView& image, platform::MirrorMode mirror,
                         bool quarterTurn, Buffers& buffers, bool keepPicture = false);
    // The upright picture of the last Encode that made one, rows bottom first.
    static const std::vector<uint8_t>& Upright(const Buffers& buffers, bool quarterTurn) {
        return quarterTurn ? buffers.rotated : buffers.converted;
    }
};

}  // namespace orrin
