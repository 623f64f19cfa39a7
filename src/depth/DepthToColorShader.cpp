/*
 * Binds kName to the depth-to-gray program in the shared shader registry; a refused registration
 * is only logged, so the caller sees no failure result.
 */
#include "depth/DepthToColorShader.h"

#include <string>

#include "platform/render/Graphics.h"
#include "platform/runtime/Player.h"

namespace orrin {

void DepthToColorShader::Register(platform::Player& player) {
    if (!platform::Graphics::RegisterShader(kName,
                                            platform::Graphics::ShaderProgram::DepthToGray)) {
        player.LogError("DepthToColorShader: " + std::string(kName) +
                        " already names another program");
    }
}

}  // namespace orrin
