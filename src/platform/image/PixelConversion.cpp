#include "platform/image/PixelConversion.h"

#include <libyuv.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/image/ImageChecks.h"
#include "platform/image/QuarterTurn.h"

namespace orrin::platform {
namespace {

// ---------------------------------------------------------------------------------------------
// Conversion

// Rows converted at a time when a mirror needs a second pass: small enough to stay in the
// cache between the two passes, and even, so every strip of a YUV image starts on a chroma row.
constexpr int kStripRows = 16;

bool Fail(const std::string& line) {
    LogImageError(line);
    return false;
}

int ChromaRows(const ImageView& source) {
    return (source.height + 1) / 2;
}

// Bytes each plane spans as ImageView promises them: stride * rows.
std::size_t PlaneBytes(const ImageView& source, int plane) {
    const int rows = plane == 0 ? source.height : ChromaRows(source);
    return static_cast<std::size_t>(source.strides[plane]) * static_cast<std::size_t>(rows);
}

bool Overlaps(const uint8_t* a, std::size_t aBytes, const uint8_t* b, std::size_t bBytes) {
    if (a == nullptr || b == nullptr || aBytes == 0 || bBytes == 0) {
        return false;
    }
    const auto aStart = reinterpret_cast<std::uintptr_t>(a);
    const auto bStart = reinterpret_cast<std::uintptr_t>(b);
    return aStart < bStart + bBytes && bStart < aStart + aBytes;
}

bool ValidateSource(const ImageView& source, const std::vector<uint8_t>& out) {
    const PixelFormat format = source.format;
    if (format != PixelFormat::NV21 && format != PixelFormat::NV12 &&
        format != PixelFormat::RGBA32 && format != PixelFormat::RGB24) {
        return Fail(std::string("ConvertToRgb24: cannot convert ") + PixelFormatName(format) +
                    " images");
    }
    if (source.width <= 0 || source.height <= 0 || source.width > kMaxImageDimension ||
        source.height > kMaxImageDimension) {
        return Fail("ConvertToRgb24: image size " + std::to_string(source.width) + "x" +
                    std::to_string(source.height) + " is out of range");
    }
    const int planeCount = HasChromaPlane(format) ? 2 : 1;
    for (int plane = 0; plane < planeCount; ++plane) {
        // An NV chroma row holds one V,U (or U,V) pair for every two pixels, rounded up.
        const int rowBytes =
            plane == 0 ? source.width * BytesPerPixel(format) : 2 * ((source.width + 1) / 2);
        const auto index = static_cast<std::size_t>(plane);
        if (source.planes[index] == nullptr) {
            return Fail("ConvertToRgb24: plane " + std::to_string(plane) + " of the " +
                        PixelFormatName(format) + " image is missing");
        }
        if (source.strides[index] < rowBytes) {
            return Fail("ConvertToRgb24: stride " + std::to_string(source.strides[index]) +
                        " of plane " + std::to_string(plane) + " is shorter than its rows of " +
                        std::to_string(rowBytes) + " bytes");
        }
        if (Overlaps(source.planes[index], PlaneBytes(source, plane), out.data(), out.size())) {
            return Fail("ConvertToRgb24: the output buffer holds the source image");
        }
    }
    return true;
}

// Converts `count` source rows from row `first` on into dst (rows dstStride apart); with
// `flip` the rows land in reverse order. `first` is even for the YUV formats.
int ConvertRows(const ImageView& source, int first, int count, bool flip, uint8_t* dst,
                int dstStride) {
    const uint8_t* luma = source.planes[0] + static_cast<std::ptrdiff_t>(first) * source.strides[0];
    const int height = flip ? -count : count;  // libyuv's way of asking for a vertical flip
    switch (source.format) {
        case PixelFormat::NV21:
        case PixelFormat::NV12: {
            const uint8_t* chroma =
                source.planes[1] + static_cast<std::ptrdiff_t>(first / 2) * source.strides[1];
            // libyuv names formats by their order in a little-endian word: its "RAW" is
            // R, G, B in memory (our RGB24), its "RGB24" is B, G, R.
            return source.format == PixelFormat::NV21
                       ? libyuv::NV21ToRAW(luma, source.strides[0], chroma, source.strides[1], dst,
                                           dstStride, source.width, height)
                       : libyuv::NV12ToRAW(luma, source.strides[0], chroma, source.strides[1], dst,
                                           dstStride, source.width, height);
        }
        case PixelFormat::RGBA32:
            // Drops every fourth byte and keeps the order of the other three, whatever they are.
            return libyuv::ARGBToRGB24(luma, source.strides[0], dst, dstStride, source.width,
                                       height);
        case PixelFormat::RGB24:
            libyuv::CopyPlane(luma, source.strides[0], dst, dstStride, source.width * 3, height);
            return 0;
        default:
            return -1;
    }
}

bool ConvertMirroredX(const ImageView& source, uint8_t* out) {
    const int rowBytes = source.width * 3;
    if (source.format == PixelFormat::RGB24) {
        libyuv::RGB24Mirror(source.planes[0], source.strides[0], out, rowBytes, source.width,
                            source.height);
        return true;
    }
    // Convert a strip into a scratch block that stays in the cache, then mirror it into place.
    const auto scratch = std::make_unique_for_overwrite<uint8_t[]>(
        static_cast<std::size_t>(kStripRows) * static_cast<std::size_t>(rowBytes));
    for (int first = 0; first < source.height; first += kStripRows) {
        const int count = std::min(kStripRows, source.height - first);
        if (ConvertRows(source, first, count, false, scratch.get(), rowBytes) != 0) {
            return false;
        }
        libyuv::RGB24Mirror(scratch.get(), rowBytes,
                            out + static_cast<std::ptrdiff_t>(first) * rowBytes, rowBytes,
                            source.width, count);
    }
    return true;
}

}  // namespace

bool ConvertToRgb24(const ImageView& source, MirrorMode mode, std::vector<uint8_t>& out) {
    if (!ValidateSource(source, out)) {
        return false;
    }
    const int rowBytes = source.width * 3;
    out.resize(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(source.height));
    const bool converted = mode == MirrorMode::MirrorX
                               ? ConvertMirroredX(source, out.data())
                               : ConvertRows(source, 0, source.height, mode == MirrorMode::MirrorY,
                                             out.data(), rowBytes) == 0;
    if (!converted) {
        // Every argument was checked above, so this is the library refusing; say so.
        return Fail(std::string("ConvertToRgb24: the conversion of the ") +
                    PixelFormatName(source.format) + " image failed");
    }
    return true;
}

bool RotateRgb24(std::span<const uint8_t> source, int width, int height,
                 std::span<uint8_t> destination, RotationMode mode) {
    if (width <= 0 || height <= 0 || width > kMaxImageDimension || height > kMaxImageDimension) {
        return Fail("RotateRgb24: image size " + std::to_string(width) + "x" +
                    std::to_string(height) + " is out of range");
    }
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    if (source.size() != bytes) {
        return Fail("RotateRgb24: " + std::to_string(source.size()) +
                    " source bytes do not make a " + std::to_string(width) + "x" +
                    std::to_string(height) + " RGB24 image");
    }
    if (destination.size() < bytes) {
        return Fail("RotateRgb24: the destination holds " + std::to_string(destination.size()) +
                    " bytes, " + std::to_string(bytes) + " are needed");
    }
    if (Overlaps(source.data(), source.size(), destination.data(), bytes)) {
        return Fail("RotateRgb24: source and destination overlap");
    }

    if (mode == RotationMode::Rotate180) {
        // Each row mirrored, rows taken from the bottom up (libyuv's negative height).
        libyuv::RGB24Mirror(source.data(), width * 3, destination.data(), width * 3, width,
                            -height);
        return true;
    }
    TurnQuarter(source.data(), width, height, destination.data(), mode == RotationMode::Clockwise90,
                AvailableQuarterTurnKernels().back());
    return true;
}

}  // namespace orrin::platform
