/*
 * Draws one texture into another on the CPU, with shaders reduced to a name that selects a
 * built-in program. Blit looks the name up, checks sizes and formats, and then either copies the
 * bytes or has ShadeTarget run a small function per target texel, which reads the source through
 * Sampler. The list of names is shared by the whole process and RegisterShader adds to it.
 */
#include "platform/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/image/ImageChecks.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"

namespace orrin::platform {
namespace {

// Where the centre of target texel (i, j) samples the source, in source texels.
struct Sampler {
    const Texture& source;
    // Start of the first plane; rows are taken to follow each other without padding.
    const uint8_t* pixels;
    std::size_t bytesPerPixel;

    // Nearest texel, no blending. With a width of 4, u = 0.5 reads texel 2, 1.0 is clamped to 3
    // and -0.1 to 0. Needs a source of at least one texel, which Blit ensures.
    const uint8_t* TexelAt(float u, float v) const {
        // floor, then clamp to the edge; NaN falls to texel 0.
        const auto index = [](float coordinate, int size) {
            const float scaled = std::floor(coordinate * static_cast<float>(size));
            return scaled >= 0.0f ? static_cast<int>(std::min(scaled, static_cast<float>(size - 1)))
                                  : 0;
        };
        const int x = index(u, source.width());
        const int y = index(v, source.height());
        return pixels + (static_cast<std::size_t>(y) * static_cast<std::size_t>(source.width()) +
                         static_cast<std::size_t>(x)) *
                            bytesPerPixel;
    }
};

// Runs `shade(u, v) -> Color` for the centre of every target texel and stores the result.
template <class Shade>
void ShadeTarget(RenderTexture& target, std::span<uint8_t> out, Shade shade) {
    const auto bpp = static_cast<std::size_t>(BytesPerPixel(target.format()));
    const float width = static_cast<float>(target.width());
    const float height = static_cast<float>(target.height());
    // Advances through all rows without a reset, so out must hold width · height tightly packed
    // texels.
    uint8_t* texel = out.data();
    for (int j = 0; j < target.height(); ++j) {
        // The half puts the sample in the texel's centre: two rows give 0.25 and 0.75.
        const float v = (static_cast<float>(j) + 0.5f) / height;
        for (int i = 0; i < target.width(); ++i, texel += bpp) {
            const float u = (static_cast<float>(i) + 0.5f) / width;
            Texture::EncodeTexel(target.format(), shade(u, v), texel);
        }
    }
}

// Any format but R16 is read as a 32-bit float, so callers must let through only R16 and R32F. An
// R16 value of 1500 is 1.5 m.
float DepthInMetres(PixelFormat format, const uint8_t* texel) {
    if (format == PixelFormat::R16) {
        uint16_t millimetres = 0;
        std::memcpy(&millimetres, texel, sizeof millimetres);
        return static_cast<float>(millimetres) / 1000.0f;
    }
    float metres = 0.0f;
    std::memcpy(&metres, texel, sizeof metres);
    return metres;
}

Color DepthToGray(float metres, float nearest, float farthest) {
    if (!(metres > 0.0f) || !std::isfinite(metres)) {
        return Color::clear();  // no reading
    }
    const float range = farthest - nearest;
    // Between 0.5 and 4.5 m, a reading of 2.5 m gives 0.5. Without a positive range there is
    // nothing to divide by, and the result is a hard step at nearest.
    const float t = range > 0.0f ? std::clamp((metres - nearest) / range, 0.0f, 1.0f)
                                 : (metres >= nearest ? 1.0f : 0.0f);
    return {t, t, t, 1.0f};
}

// Shader names and their programs, for the process: materials name shaders as text, as they would
// to a GPU driver.
std::vector<std::pair<std::string, Graphics::ShaderProgram>>& Shaders() {
    // Built on first use, so shaders can be registered even during static initialisation.
    static std::vector<std::pair<std::string, Graphics::ShaderProgram>> shaders{
        {std::string(Graphics::kUnlitTextureShader), Graphics::ShaderProgram::CopyTexture}};
    return shaders;
}

}  // namespace

bool Graphics::RegisterShader(std::string_view name, ShaderProgram program) {
    if (name.empty()) {
        return false;
    }
    if (const std::optional<ShaderProgram> known = FindShader(name)) {
        // Registering the same pair again succeeds; a known name is never given another program,
        // including the default one.
        return *known == program;
    }
    Shaders().emplace_back(std::string(name), program);
    return true;
}

std::optional<Graphics::ShaderProgram> Graphics::FindShader(std::string_view name) {
    for (const auto& [shaderName, program] : Shaders()) {
        if (shaderName == name) {
            return program;
        }
    }
    return std::nullopt;
}

bool Graphics::Blit(const Texture& source, RenderTexture& target, const Material* material) {
    const std::string_view shader =
        material != nullptr ? std::string_view(material->shader) : kUnlitTextureShader;
    const std::optional<ShaderProgram> program = FindShader(shader);
    // An empty optional equals no program, so this is safe to compute before the check below.
    // Depth also implies a material: without one the name is the default, which stays bound to
    // CopyTexture.
    const bool depth = program == ShaderProgram::DepthToGray;
    if (!program) {
        LogImageError("Blit: the shader \"" + std::string(shader) + "\" cannot run here");
        return false;
    }
    if (source.width() == 0 || source.height() == 0 || target.width() == 0 ||
        target.height() == 0) {
        LogImageError("Blit: the source or the target is empty");
        return false;
    }
    if (depth && source.format() != PixelFormat::R32F && source.format() != PixelFormat::R16) {
        LogImageError(std::string("Blit: the depth shader reads R32F or R16, not ") +
                      PixelFormatName(source.format()));
        return false;
    }

    const ImageView in = source.view();
    const std::span<uint8_t> out = target.mutablePixels();
    const Sampler sampler{source, in.planes[0],
                          static_cast<std::size_t>(BytesPerPixel(source.format()))};
    if (!depth) {
        // At equal size and format each target centre falls on its own source texel, so copying
        // bytes replaces decoding and encoding.
        if (source.width() == target.width() && source.height() == target.height() &&
            source.format() == target.format()) {
            std::memcpy(out.data(), in.planes[0], out.size());
            return true;
        }
        ShadeTarget(target, out, [&](float u, float v) {
            return Texture::DecodeTexel(source.format(), sampler.TexelAt(u, v));
        });
        return true;
    }

    const float nearest = material->GetFloat(kMinDistanceProperty);
    const float farthest = material->GetFloat(kMaxDistanceProperty);
    const Matrix4x4 m = material->GetMatrix(kDisplayRotationProperty);
    ShadeTarget(target, out, [&](float u, float v) {
        // Multiplies the row vector (u, v, 1) by the matrix, so the offset sits in row 2. With
        // at(1, 0) = 1, at(0, 1) = -1, at(2, 1) = 1 and the other entries used 0, (0.25, 0.5)
        // samples (0.5, 0.75). Results outside 0 to 1 read the edge texel.
        const float su = u * m.at(0, 0) + v * m.at(1, 0) + m.at(2, 0);
        const float sv = u * m.at(0, 1) + v * m.at(1, 1) + m.at(2, 1);
        return DepthToGray(DepthInMetres(source.format(), sampler.TexelAt(su, sv)), nearest,
                           farthest);
    });
    return true;
}

}  // namespace orrin::platform
