#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/image/ImageView.h"
#include "platform/math/Color.h"

namespace orrin::platform {

// Pixels the engine keeps in memory: nothing here is drawn or uploaded anywhere; module code sets
// them and tests and inspection read them.
//
// Rows are stored bottom first, as the engine's textures are: pixel (x, y) with (0, 0) at the
// lower-left corner lives at byte (y * width + x) * bytesPerPixel, with no row padding. Files
// written from a texture therefore start with its last row, so the picture comes out upright.
//
// Formats: RGB24, RGBA32 and R8 (8 bits a channel), R16 (native uint16_t) and R32F (native
// float). NV21 and NV12 are camera formats, not texture formats.
class Texture {
public:
    // Pixels are never copied behind anyone's back; a move leaves the source empty (0 x 0).
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    virtual ~Texture() = default;

    int width() const { return width_; }
    int height() const { return height_; }
    PixelFormat format() const { return format_; }
    // Grows whenever the pixels are replaced, resized or applied (Texture2D::Apply after writing
    // through GetRawTextureData), so a renderer that keeps a copy knows when to take it again.
    uint32_t version() const { return version_; }

    // The pixels as an image view (one plane, rows bottom first), valid until the texture
    // changes size or format.
    ImageView view() const;

    static bool IsTextureFormat(PixelFormat format);

    // A texel as a colour and back. 8-bit channels map 0..255 to 0..1, R16 0..65535 to 0..1;
    // R32F is carried as is (unclamped). Single-channel formats read as (v, 0, 0, 1) and write
    // the red channel; RGB24 reads alpha 1. Writing clamps to what the format holds.
    static Color DecodeTexel(PixelFormat format, const uint8_t* texel);
    static void EncodeTexel(PixelFormat format, const Color& color, uint8_t* texel);

protected:
    // A texture of that size; an invalid size or format (with an error line, naming `who`)
    // gives an empty 0 x 0 texture of format RGBA32.
    Texture(int width, int height, PixelFormat format, const char* who);

    // Resizes to a zeroed texture of that size and format; false with an error line (naming
    // `who`) and no change when the size or format is invalid.
    bool Resize(int width, int height, PixelFormat format, const char* who);

    // The pixels changed (see version).
    void MarkChanged() { ++version_; }

    std::vector<uint8_t> bytes_;
    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::RGBA32;
    uint32_t version_ = 1;
};

}  // namespace orrin::platform
