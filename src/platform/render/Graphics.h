#pragma once

#include <optional>
#include <string_view>

namespace orrin::platform {

class Material;
class RenderTexture;
class Texture;

// Draws a texture into a render target through a material, the one kind of drawing module code
// needs: turning depth images into pictures and copying them. With no GPU, the two programs that
// can do this are ours and run on the CPU, one texel at a time. "Unlit/Texture" names the copy;
// other shader names reach a program once they are registered for it:
//
//   CopyTexture          copies the source. Same size and format: the bytes as they are. Else each
//                        target texel takes the nearest source texel, converted through its
//                        colour (Texture::DecodeTexel / EncodeTexel).
//   DepthToGray          depth to gray. The source is R32F metres or R16 millimetres. A depth d
//                        becomes gray t = (d - "_MinDistance") / ("_MaxDistance" - "_MinDistance")
//                        clamped to [0, 1] (near is black, far is white), alpha 1; no reading
//                        (d <= 0, or not a number) becomes (0, 0, 0, 0). Into an RGBA32 target
//                        that is a picture; into R16 or R32F the gray itself (0..65535 or 0..1),
//                        so larger values stay farther. Defaults: 0 m and 16 m. The matrix
//                        "_DisplayRotationPerFrame" (identity unless set) maps each target
//                        coordinate (u, v) in [0, 1] to the source coordinate
//                        (u·m00 + v·m10 + m20, u·m01 + v·m11 + m21), which turns the image to
//                        the display; sampling is nearest, clamped to the edge.
//
// Target texels are sampled at their centres: target texel (i, j) of a W x H target is
// (u, v) = ((i + 0.5) / W, (j + 0.5) / H), and (u, v) lands on source texel
// (floor(u·w), floor(v·h)). Row 0 is the bottom row in source and target alike.
class Graphics {
public:
    enum class ShaderProgram { CopyTexture, DepthToGray };

    static constexpr std::string_view kUnlitTextureShader = "Unlit/Texture";
    static constexpr std::string_view kMinDistanceProperty = "_MinDistance";
    static constexpr std::string_view kMaxDistanceProperty = "_MaxDistance";
    static constexpr std::string_view kDisplayRotationProperty = "_DisplayRotationPerFrame";
    static constexpr float kDefaultMinDistance = 0.0f;
    static constexpr float kDefaultMaxDistance = 16.0f;

    // Lets materials name `program` by `name`. Registering a name again for its own program is
    // harmless; false, and nothing changes, for an empty name or one that has another program.
    static bool RegisterShader(std::string_view name, ShaderProgram program);
    // The program a shader name runs; none for a name nobody registered.
    static std::optional<ShaderProgram> FindShader(std::string_view name);

    // Without a material, as "Unlit/Texture". False with an error line, and the target left as
    // it was, for a shader that runs no program, a depth source that is not R32F or R16, or an
    // empty source or target.
    static bool Blit(const Texture& source, RenderTexture& target,
                     const Material* material = nullptr);
};

}  // namespace orrin::platform
