#pragma once

#include <cstdint>
#include <vector>

#include "orrin/orrin.h"

namespace orrin::sim {

// The device's CPU camera image: one NV21 buffer (full-size luma, then half-size interleaved
// V and U), made at the first frame that wants it and sent again with every later one, so the
// frame loop allocates nothing. The picture is a plain grey ramp until the device paints over it
// (CameraPicture): the simulated recogniser reads the true room, not the pixels.
class CameraImage {
public:
    // Both sizes even and above 0.
    CameraImage(int32_t width, int32_t height);

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // The image, made on the first call.
    const orrin_image& Image();
    int32_t ByteCount() const;
    // The luma plane, to paint into (the image made first); the chroma stays neutral.
    std::uint8_t* Luma();

private:
    int32_t width_;
    int32_t height_;
    std::vector<std::uint8_t> pixels_;
    orrin_image image_{};
};

}  // namespace orrin::sim
