#pragma once

#include <cstdint>
#include <span>

#include "platform/render/Texture.h"

namespace orrin::platform {

class Texture2D;

// A texture that Graphics::Blit draws into, read back with ReadPixels. Same layout as every
// texture (row 0 at the bottom).
class RenderTexture : public Texture {
public:
    // depthBits is kept as a setting only (nothing here tests depth). An invalid size or
    // format gives an empty 0 x 0 target, with an error line.
    RenderTexture(int width, int height, PixelFormat format = PixelFormat::RGBA32,
                  int depthBits = 0);

    int depth() const { return depthBits_; }

    std::span<const uint8_t> pixels() const { return bytes_; }

    // Copies the whole target into `destination`, which must already have the target's size;
    // a different format is converted texel by texel through Texture::DecodeTexel/EncodeTexel.
    // False with an error line, destination unchanged, when the sizes differ.
    bool ReadPixels(Texture2D& destination) const;

private:
    friend class Graphics;
    // Whoever asks for the pixels to write them changes them.
    std::span<uint8_t> mutablePixels() {
        MarkChanged();
        return bytes_;
    }

    int depthBits_ = 0;
};

}  // namespace orrin::platform
