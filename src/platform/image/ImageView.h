#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace orrin::platform {

// Pixel layouts the engine handles. NV21 and NV12 carry a full-size luma plane and a half-size
// interleaved chroma plane (V then U for NV21, U then V for NV12). Depth comes as R32F metres or
// R16 millimetres, confidence as R8.
enum class PixelFormat : int32_t {
    RGB24 = 0,
    RGBA32 = 1,
    NV21 = 2,
    NV12 = 3,
    R8 = 4,
    R16 = 5,
    R32F = 6
};

// Bytes per pixel of the first plane (1 for the luma plane of NV21/NV12).
constexpr int BytesPerPixel(PixelFormat format) {
    switch (format) {
        case PixelFormat::RGB24:
            return 3;
        case PixelFormat::RGBA32:
        case PixelFormat::R32F:
            return 4;
        case PixelFormat::R16:
            return 2;
        case PixelFormat::NV21:
        case PixelFormat::NV12:
        case PixelFormat::R8:
            return 1;
    }
    return 0;
}

constexpr bool HasChromaPlane(PixelFormat format) {
    return format == PixelFormat::NV21 || format == PixelFormat::NV12;
}

// An image somebody else owns: valid only for the call it is passed to.
struct ImageView {
    PixelFormat format = PixelFormat::RGB24;
    int32_t width = 0;
    int32_t height = 0;
    std::array<const uint8_t*, 2> planes{};
    std::array<int32_t, 2> strides{};  // bytes per row of each plane
};

}  // namespace orrin::platform
