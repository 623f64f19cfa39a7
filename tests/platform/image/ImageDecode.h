#pragma once

// Decoders for checking what the encoders wrote: the tests read the files back with the same
// libraries, independently of the code under test.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orrin::testing {

struct DecodedImage {
    int width = 0;
    int height = 0;
    int channels = 0;  // 1 gray, 3 RGB, 4 RGBA
    int bitDepth = 8;  // 8, or 16 for 16-bit PNGs (samples then native uint16_t, 2 bytes each)
    std::vector<uint8_t> pixels;  // rows top first, packed

    int Sample(int x, int y, int channel) const;
};

// JPEG through libjpeg-turbo's decompressor, as RGB (or gray when `gray`).
std::optional<DecodedImage> DecodeJpeg(std::span<const uint8_t> file, bool gray = false);

// PNG through libpng, samples as stored (8 or 16 bits; 16-bit samples in native byte order).
std::optional<DecodedImage> DecodePng(std::span<const uint8_t> file);

}  // namespace orrin::testing
