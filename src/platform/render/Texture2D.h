#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/image/JpegEncoder.h"
#include "platform/math/Color.h"
#include "platform/render/Texture.h"

namespace orrin::platform {

// A texture whose pixels module code loads, edits and encodes (see Texture for the layout:
// row 0 is the bottom row).
class Texture2D : public Texture {
public:
    // A zeroed texture. An invalid size or format gives an empty 0 x 0 texture, with an error
    // line. The mip chain is a flag only: nothing samples a texture at lower resolutions here.
    Texture2D(int width, int height, PixelFormat format = PixelFormat::RGBA32,
              bool mipChain = false);

    bool mipChain() const { return mipChain_; }

    // A zeroed texture of the new size (and format); false with an error line and no change
    // when the size or format is invalid.
    bool Reinitialize(int width, int height);
    bool Reinitialize(int width, int height, PixelFormat format, bool mipChain = false);

    // Replaces every pixel. The byte count must be exactly width * height * bytes per pixel;
    // otherwise false, one error line, and the texture is left as it was. The vector overload
    // takes the bytes over without copying (and leaves the vector alone when it refuses).
    bool LoadRawTextureData(std::span<const uint8_t> bytes);
    bool LoadRawTextureData(std::vector<uint8_t>&& bytes);
    // Takes `bytes` as the pixels of a width x height texture of the same format and hands the
    // old pixels back in `bytes`: no copy, no allocation, so a producer can keep a few buffers
    // and cycle them through the texture. The byte count must fit the size; otherwise false,
    // one error line, and nothing changes.
    bool SwapRawTextureData(int width, int height, std::vector<uint8_t>& bytes);

    // The pixels themselves, not a copy: valid until the texture is resized or its bytes are
    // taken, and writes go straight into the texture.
    std::span<uint8_t> GetRawTextureData() { return bytes_; }
    std::span<const uint8_t> GetRawTextureData() const { return bytes_; }

    // Moves the pixels out without copying, for a hand-off that keeps them; the texture is
    // empty (0 x 0, same format) afterwards.
    std::vector<uint8_t> TakeRawTextureData();

    // Coordinates outside the texture are clamped to its edge when reading (as sampling with
    // clamped wrapping does); an empty texture reads as clear. Writing outside the texture is
    // refused with an error line.
    Color GetPixel(int x, int y) const;
    bool SetPixel(int x, int y, const Color& color);

    // Marks the pixels as changed after writes through GetRawTextureData or SetPixel, as an
    // upload would: renderers that keep a copy take the pixels again (see version).
    void Apply() { MarkChanged(); }

    // The picture as a file, upright (the last row first). Empty, with an error line, for a
    // format the file type cannot hold (JPEG: RGB24, RGBA32, R8; PNG: also R16) or an empty
    // texture.
    std::vector<uint8_t> EncodeToJPG(int quality = JpegEncoder::kDefaultQuality) const;
    std::vector<uint8_t> EncodeToPNG() const;

private:
    bool mipChain_ = false;
};

}  // namespace orrin::platform
