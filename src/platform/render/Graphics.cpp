#include "platform/render/Graphics.h"

#include <algorithm>
#include <bit>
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

// Where the centre of target texel (i, j) samples the source, in source texels. The source's
// size is taken once: the texel loops write through pointers the compiler cannot tell from it.
class Sampler {
public:
    Sampler(const Texture& source, const uint8_t* pixels, std::size_t bytesPerPixel)
        : pixels_(pixels),
          bytesPerPixel_(bytesPerPixel),
          width_(static_cast<std::size_t>(source.width())),
          widthF_(static_cast<float>(source.width())),
          heightF_(static_cast<float>(source.height())),
          lastX_(static_cast<float>(source.width() - 1)),
          lastY_(static_cast<float>(source.height() - 1)) {}

    const uint8_t* TexelAt(float u, float v) const {
        // floor, then clamp to the edge; NaN falls to texel 0. Below 0 everything clamps to 0, and
        // from 0 up truncation is the floor, so no floor call is needed.
        const auto index = [](float coordinate, float size, float last) {
            const float scaled = coordinate * size;
            return scaled >= 0.0f ? static_cast<std::size_t>(std::min(scaled, last))
                                  : std::size_t{0};
        };
        const std::size_t x = index(u, widthF_, lastX_);
        const std::size_t y = index(v, heightF_, lastY_);
        return pixels_ + (y * width_ + x) * bytesPerPixel_;
    }

private:
    const uint8_t* pixels_;
    std::size_t bytesPerPixel_;
    std::size_t width_;
    float widthF_;
    float heightF_;
    float lastX_;
    float lastY_;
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

// The gray of a depth, in [0, 1]; negative for no reading (d <= 0, or not a number).
float DepthGray(float metres, float nearest, float farthest) {
    if (!(metres > 0.0f) || !std::isfinite(metres)) {
        return -1.0f;
    }
    const float range = farthest - nearest;
    return range > 0.0f ? std::clamp((metres - nearest) / range, 0.0f, 1.0f)
                        : (metres >= nearest ? 1.0f : 0.0f);
}

// std::lround for 0 <= x < 2^24, without the library call: the truncation is the floor there,
// and x minus it is exact, so a half rounds up as lround's does.
uint32_t RoundHalfUp(float x) {
    const auto whole = static_cast<uint32_t>(x);
    return whole + (x - static_cast<float>(whole) >= 0.5f ? 1u : 0u);
}

// Writes the gray of one depth texel as Texture::EncodeTexel would write the colour (t, t, t, 1),
// or (0, 0, 0, 0) for no reading, byte for byte; false for a format it leaves to EncodeTexel.
bool WriteDepthGray(PixelFormat format, float gray, uint8_t* texel) {
    switch (format) {
        case PixelFormat::RGBA32: {
            const bool reading = gray >= 0.0f;
            const auto value = static_cast<uint8_t>(reading ? RoundHalfUp(gray * 255.0f) : 0u);
            texel[0] = value;
            texel[1] = value;
            texel[2] = value;
            texel[3] = reading ? 255 : 0;
            return true;
        }
        case PixelFormat::R16: {
            const auto value =
                static_cast<uint16_t>(gray >= 0.0f ? RoundHalfUp(gray * 65535.0f) : 0u);
            std::memcpy(texel, &value, sizeof value);
            return true;
        }
        case PixelFormat::R32F: {
            const float value = gray >= 0.0f ? gray : 0.0f;
            std::memcpy(texel, &value, sizeof value);
            return true;
        }
        default:
            return false;
    }
}

// The depth program for one pair of formats, known when compiled: per texel only the sampling,
// the gray and the write remain. Each value comes out of the same operations, in the same order,
// as in the colour path.
// The gray of every millimetre value of an R16 depth image, for the last range asked for, so a
// picture of R16 depth costs a look-up a texel instead of two divisions. Made again only when the
// range changes; one per thread that draws.
const std::vector<float>& MillimetreGrays(float nearest, float farthest) {
    struct Table {
        bool made = false;
        uint32_t nearestBits = 0;
        uint32_t farthestBits = 0;
        std::vector<float> grays;
    };
    thread_local Table table;
    const auto nearestBits = std::bit_cast<uint32_t>(nearest);
    const auto farthestBits = std::bit_cast<uint32_t>(farthest);
    if (!table.made || table.nearestBits != nearestBits || table.farthestBits != farthestBits) {
        table.grays.resize(65536);
        for (uint32_t value = 0; value < 65536; ++value) {
            const auto millimetres = static_cast<uint16_t>(value);
            uint8_t texel[2];
            std::memcpy(texel, &millimetres, sizeof texel);
            table.grays[value] =
                DepthGray(DepthInMetres(PixelFormat::R16, texel), nearest, farthest);
        }
        table.made = true;
        table.nearestBits = nearestBits;
        table.farthestBits = farthestBits;
    }
    return table.grays;
}

template <PixelFormat SourceFormat, PixelFormat TargetFormat>
void DrawDepthTexels(const Texture& source, int width, int height, uint8_t* out, const Matrix4x4& m,
                     float nearest, float farthest) {
    constexpr auto kSourceBpp = static_cast<std::size_t>(BytesPerPixel(SourceFormat));
    constexpr auto kTargetBpp = static_cast<std::size_t>(BytesPerPixel(TargetFormat));
    const Sampler sampler{source, source.view().planes[0], kSourceBpp};
    const std::vector<float>* grays =
        SourceFormat == PixelFormat::R16 ? &MillimetreGrays(nearest, farthest) : nullptr;
    const float targetWidth = static_cast<float>(width);
    const float targetHeight = static_cast<float>(height);
    const float m00 = m.at(0, 0);
    const float m01 = m.at(0, 1);
    const float m20 = m.at(2, 0);
    const float m21 = m.at(2, 1);
    // Each column's share of the source coordinates, the same for every row.
    thread_local std::vector<float> columns;
    columns.resize(static_cast<std::size_t>(width) * 2);
    for (int i = 0; i < width; ++i) {
        const float u = (static_cast<float>(i) + 0.5f) / targetWidth;
        columns[static_cast<std::size_t>(i) * 2] = u * m00;
        columns[static_cast<std::size_t>(i) * 2 + 1] = u * m01;
    }
    uint8_t* texel = out;
    for (int j = 0; j < height; ++j) {
        const float v = (static_cast<float>(j) + 0.5f) / targetHeight;
        const float vx = v * m.at(1, 0);
        const float vy = v * m.at(1, 1);
        for (int i = 0; i < width; ++i, texel += kTargetBpp) {
            const float su = columns[static_cast<std::size_t>(i) * 2] + vx + m20;
            const float sv = columns[static_cast<std::size_t>(i) * 2 + 1] + vy + m21;
            const uint8_t* depth = sampler.TexelAt(su, sv);
            float gray = 0.0f;
            if constexpr (SourceFormat == PixelFormat::R16) {
                uint16_t millimetres = 0;
                std::memcpy(&millimetres, depth, sizeof millimetres);
                gray = (*grays)[millimetres];
            } else {
                gray = DepthGray(DepthInMetres(SourceFormat, depth), nearest, farthest);
            }
            WriteDepthGray(TargetFormat, gray, texel);
        }
    }
}

template <PixelFormat SourceFormat>
bool DrawDepthInto(const Texture& source, PixelFormat targetFormat, int width, int height,
                   uint8_t* out, const Matrix4x4& m, float nearest, float farthest) {
    switch (targetFormat) {
        case PixelFormat::RGBA32:
            DrawDepthTexels<SourceFormat, PixelFormat::RGBA32>(source, width, height, out, m,
                                                               nearest, farthest);
            return true;
        case PixelFormat::R16:
            DrawDepthTexels<SourceFormat, PixelFormat::R16>(source, width, height, out, m, nearest,
                                                            farthest);
            return true;
        case PixelFormat::R32F:
            DrawDepthTexels<SourceFormat, PixelFormat::R32F>(source, width, height, out, m, nearest,
                                                             farthest);
            return true;
        default:
            return false;
    }
}

// False, drawing nothing, for a target format the colour path serves.
bool DrawDepth(const Texture& source, PixelFormat targetFormat, int width, int height, uint8_t* out,
               const Matrix4x4& m, float nearest, float farthest) {
    return source.format() == PixelFormat::R16
               ? DrawDepthInto<PixelFormat::R16>(source, targetFormat, width, height, out, m,
                                                 nearest, farthest)
               : DrawDepthInto<PixelFormat::R32F>(source, targetFormat, width, height, out, m,
                                                  nearest, farthest);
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
    const auto grayAt = [&](float u, float v) {
        const float su = u * m.at(0, 0) + v * m.at(1, 0) + m.at(2, 0);
        const float sv = u * m.at(0, 1) + v * m.at(1, 1) + m.at(2, 1);
        return DepthGray(DepthInMetres(source.format(), sampler.TexelAt(su, sv)), nearest,
                         farthest);
    };
    // Depth pictures are drawn every frame a depth image comes: the usual targets take their
    // texels straight, the same bytes the colour path below writes.
    if (DrawDepth(source, target.format(), target.width(), target.height(), out.data(), m, nearest,
                  farthest)) {
        return true;
    }
    ShadeTarget(target, out, [&](float u, float v) {
        const float gray = grayAt(u, v);
        return gray >= 0.0f ? Color{gray, gray, gray, 1.0f} : Color::clear();
    });
    return true;
}

}  // namespace orrin::platform
