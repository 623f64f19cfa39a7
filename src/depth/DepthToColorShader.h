#pragma once

#include <string_view>

namespace orrin::platform {
class Player;
}

namespace orrin {

// The shader that turns a depth image into a gray picture, near black and far white; materials
// name it by kName once Register has run.
class DepthToColorShader {
public:
    static constexpr std::string_view kName = "Orrin/DepthToColor";

    // Registers kName for the platform's depth-to-gray program; a clash is one error line.
    static void Register(platform::Player& player);
};

}  // namespace orrin
