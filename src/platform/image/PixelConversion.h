#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/image/ImageView.h"

namespace orrin::platform {

// The largest width or height any image or texture may have. It keeps every byte count and
// every row length of a 4-byte pixel format well inside the int the image libraries take.
inline constexpr int kMaxImageDimension = 16384;

// How a conversion lays the picture out. Rows and columns are those of the memory layout: row 0
// is the first row of the buffer.
enum class MirrorMode {
    None,
    MirrorX,  // columns reversed: each row read right to left
    MirrorY,  // rows reversed: the last row of the source becomes the first
};

// A quarter or half turn of a picture whose row 0 is its top row, as camera images and image
// files are laid out.
//
// A texture keeps row 0 at the bottom, so applied to a texture's bytes each quarter turn looks
// the other way round: Clockwise90 turns a texture counter-clockwise.
enum class RotationMode {
    Clockwise90,         // source (x, y) goes to (H - 1 - y, x); the result is H wide, W high
    CounterClockwise90,  // source (x, y) goes to (y, W - 1 - x); the result is H wide, W high
    Rotate180,           // source (x, y) goes to (W - 1 - x, H - 1 - y)
};

// Converts an NV21, NV12, RGBA32 or RGB24 image into packed RGB24 (R, G, B in memory, no row
// padding), mirrored as asked. YUV is read as BT.601 limited range, as camera images are.
//
// `out` is resized to width * height * 3; pass the same vector again to reuse its storage (a
// fresh vector is zero-filled once by the resize). Returns false, logs one error line and
// leaves `out` untouched when the format is not one of the four, a size is out of range, a plane
// is missing, or a stride is shorter than the row it must hold. Each plane must hold
// stride * rows bytes, as ImageView promises; nothing past the last row's pixels is read.
bool ConvertToRgb24(const ImageView& source, MirrorMode mode, std::vector<uint8_t>& out);

// Turns a packed RGB24 image of width x height pixels into `destination` (packed, H wide and W
// high for the quarter turns). `source` must hold exactly width * height * 3 bytes and
// `destination` at least that many, and the two must not overlap; otherwise returns false,
// logs one error line and writes nothing.
bool RotateRgb24(std::span<const uint8_t> source, int width, int height,
                 std::span<uint8_t> destination, RotationMode mode);

}  // namespace orrin::platform
