#include "platform/image/PixelConversion.h"

#include <libyuv.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/image/ImageChecks.h"

// The quarter turns run a kernel over blocks of 4 x 8 pixels written with the compilers' portable
// vector extensions: the byte shuffles become PSHUFB on x86 (where SSSE3 is checked at run time,
// since the baseline x86-64 target lacks it) and TBL/ZIP on ARM. Elsewhere, or on an x86 without
// SSSE3, a plain per-pixel loop does the work.
#if defined(__x86_64__) || defined(__i386__)
#define ORRIN_ROTATE_SIMD 1
#define ORRIN_SIMD_TARGET __attribute__((target("ssse3")))
#elif defined(__aarch64__) || defined(__ARM_NEON)
#define ORRIN_ROTATE_SIMD 1
#define ORRIN_SIMD_TARGET
#else
#define ORRIN_ROTATE_SIMD 0
#define ORRIN_SIMD_TARGET
#endif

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

// ---------------------------------------------------------------------------------------------
// Rotation

// Offsets of the destination pixel for a source pixel, for each quarter turn.
struct QuarterTurn {
    bool clockwise;
    int width;
    int height;

    std::size_t DestinationOffset(int x, int y) const {
        const auto w = static_cast<std::size_t>(width);
        const auto h = static_cast<std::size_t>(height);
        const std::size_t row = clockwise ? static_cast<std::size_t>(x) : w - 1 - x;
        const std::size_t column = clockwise ? h - 1 - y : static_cast<std::size_t>(y);
        return (row * h + column) * 3;
    }
};

// Tiles of source pixels: narrow and tall, so the source lines of a tile stay in L1 while each
// group of four columns is walked down, and the four destination rows it fills are written
// front to back. Measured on 12 MP images against squares from 16 to 256 pixels, full-width
// strips and other narrow tiles.
constexpr int kTileWidth = 64;
constexpr int kTileHeight = 512;

// A block is 4 source columns by 8 source rows: it fills 24 contiguous bytes of each of four
// destination rows.
constexpr int kBlockColumns = 4;
constexpr int kBlockRows = 8;

#if ORRIN_ROTATE_SIMD
// dst[k] receives, as 24 packed bytes, pixel k of rows[0], rows[1], ..., rows[7]. Kept out of
// line: it only serves the block at the very end of the image.
__attribute__((noinline, cold)) void TransposeBlockScalar(const uint8_t* const rows[kBlockRows],
                                                          uint8_t* const dst[kBlockColumns]) {
    for (int k = 0; k < kBlockColumns; ++k) {
        for (int i = 0; i < kBlockRows; ++i) {
            std::memcpy(dst[k] + 3 * i, rows[i] + 3 * k, 3);
        }
    }
}

using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Words4 = uint32_t __attribute__((vector_size(16)));

// Four 3-byte pixels (read as 16 bytes; the last four are ignored) spread to one per 32-bit lane.
ORRIN_SIMD_TARGET inline __attribute__((always_inline)) Words4 LoadPixels4(const uint8_t* p) {
    Bytes16 bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    const Bytes16 spread =
        __builtin_shufflevector(bytes, bytes, 0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    return reinterpret_cast<const Words4&>(spread);
}

// The inverse: four lanes packed into the first 12 bytes.
ORRIN_SIMD_TARGET inline __attribute__((always_inline)) Bytes16 PackPixels4(Words4 lanes) {
    const Bytes16 bytes = reinterpret_cast<const Bytes16&>(lanes);
    return __builtin_shufflevector(bytes, bytes, 0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1,
                                   -1);
}

// out[k] = pixel k of a, b, c, d, one per lane.
ORRIN_SIMD_TARGET inline __attribute__((always_inline)) void Transpose4(Words4 a, Words4 b,
                                                                        Words4 c, Words4 d,
                                                                        Words4 out[4]) {
    const Words4 lowAB = __builtin_shufflevector(a, b, 0, 4, 1, 5);
    const Words4 highAB = __builtin_shufflevector(a, b, 2, 6, 3, 7);
    const Words4 lowCD = __builtin_shufflevector(c, d, 0, 4, 1, 5);
    const Words4 highCD = __builtin_shufflevector(c, d, 2, 6, 3, 7);
    out[0] = __builtin_shufflevector(lowAB, lowCD, 0, 1, 4, 5);
    out[1] = __builtin_shufflevector(lowAB, lowCD, 2, 3, 6, 7);
    out[2] = __builtin_shufflevector(highAB, highCD, 0, 1, 4, 5);
    out[3] = __builtin_shufflevector(highAB, highCD, 2, 3, 6, 7);
}

ORRIN_SIMD_TARGET inline __attribute__((always_inline)) void TransposeBlockSimd(
    const uint8_t* const rows[kBlockRows], uint8_t* const dst[kBlockColumns]) {
    Words4 upper[4];
    Words4 lower[4];
    Transpose4(LoadPixels4(rows[0]), LoadPixels4(rows[1]), LoadPixels4(rows[2]),
               LoadPixels4(rows[3]), upper);
    Transpose4(LoadPixels4(rows[4]), LoadPixels4(rows[5]), LoadPixels4(rows[6]),
               LoadPixels4(rows[7]), lower);
    for (int k = 0; k < kBlockColumns; ++k) {
        // 12 bytes from the first four rows and 12 from the last four: one 16-byte store and
        // one 8-byte store, exactly 24 bytes.
        const Bytes16 first = PackPixels4(upper[k]);
        const Bytes16 second = PackPixels4(lower[k]);
        const Bytes16 head = __builtin_shufflevector(first, second, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9,
                                                     10, 11, 16, 17, 18, 19);
        uint8_t tail[16];
        std::memcpy(tail, &second, sizeof tail);
        std::memcpy(dst[k], &head, sizeof head);
        std::memcpy(dst[k] + 16, tail + 4, 8);
    }
}

// Turns the part of the image made of whole blocks. Row reads take 16 bytes for 12, so a block
// whose lowest row would read past the end of the source (only at the end of the last row)
// takes the scalar kernel.
ORRIN_SIMD_TARGET void RotateBlocks(const uint8_t* src, int width, int height, uint8_t* dst,
                                    bool clockwise) {
    const std::ptrdiff_t srcStride = static_cast<std::ptrdiff_t>(width) * 3;
    const std::ptrdiff_t dstStride = static_cast<std::ptrdiff_t>(height) * 3;
    const uint8_t* const srcEnd = src + srcStride * height;
    // Clockwise, the block at (x, y) takes its rows bottom up and fills destination rows
    // x..x+3 from column H-8-y on, so later blocks (larger y) move left. Counter-clockwise it
    // takes its rows top down and fills rows W-1-x down to W-4-x from column y on, so later
    // blocks move right.
    const std::ptrdiff_t firstRow = clockwise ? (kBlockRows - 1) * srcStride : 0;
    const std::ptrdiff_t rowStep = clockwise ? -srcStride : srcStride;
    const std::ptrdiff_t outStep = clockwise ? dstStride : -dstStride;
    const std::ptrdiff_t columnStep = clockwise ? -3 * kBlockRows : 3 * kBlockRows;
    const int blockWidth = width - width % kBlockColumns;
    const int blockHeight = height - height % kBlockRows;
    for (int tileY = 0; tileY < blockHeight; tileY += kTileHeight) {
        const int tileYEnd = std::min(blockHeight, tileY + kTileHeight);
        for (int tileX = 0; tileX < blockWidth; tileX += kTileWidth) {
            const int tileXEnd = std::min(blockWidth, tileX + kTileWidth);
            for (int x = tileX; x < tileXEnd; x += kBlockColumns) {
                const uint8_t* s = src + tileY * srcStride + x * 3 + firstRow;
                uint8_t* d = clockwise ? dst + x * dstStride + (height - kBlockRows - tileY) * 3
                                       : dst + (width - 1 - x) * dstStride + tileY * 3;
                for (int y = tileY; y < tileYEnd;
                     y += kBlockRows, s += kBlockRows * srcStride, d += columnStep) {
                    const uint8_t* rows[kBlockRows];
                    for (int i = 0; i < kBlockRows; ++i) {
                        rows[i] = s + i * rowStep;
                    }
                    uint8_t* const outs[kBlockColumns] = {d, d + outStep, d + 2 * outStep,
                                                          d + 3 * outStep};
                    const uint8_t* lowest = clockwise ? rows[0] : rows[kBlockRows - 1];
                    if (lowest + 16 <= srcEnd) [[likely]] {
                        TransposeBlockSimd(rows, outs);
                    } else {
                        TransposeBlockScalar(rows, outs);
                    }
                }
            }
        }
    }
}

bool HasFastKernel() {
#if defined(__x86_64__) || defined(__i386__)
    static const bool supported = __builtin_cpu_supports("ssse3");
    return supported;
#else
    return true;
#endif
}
#endif

// Pixel by pixel, every pixel outside the first blockWidth x blockHeight: the right-hand
// columns and bottom rows that do not fill a whole block, or the whole image.
void RotatePixels(const uint8_t* src, const QuarterTurn& turn, int blockWidth, int blockHeight,
                  uint8_t* dst) {
    for (int y = 0; y < turn.height; ++y) {
        const int firstX = y < blockHeight ? blockWidth : 0;
        for (int x = firstX; x < turn.width; ++x) {
            std::memcpy(dst + turn.DestinationOffset(x, y),
                        src + (static_cast<std::size_t>(y) * turn.width + x) * 3, 3);
        }
    }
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
    const QuarterTurn turn{mode == RotationMode::Clockwise90, width, height};
#if ORRIN_ROTATE_SIMD
    if (HasFastKernel()) {
        RotateBlocks(source.data(), width, height, destination.data(), turn.clockwise);
        RotatePixels(source.data(), turn, width - width % kBlockColumns,
                     height - height % kBlockRows, destination.data());
        return true;
    }
#endif
    // No vector unit to lean on: the plain loop, slow but exact.
    RotatePixels(source.data(), turn, 0, 0, destination.data());
    return true;
}

}  // namespace orrin::platform
