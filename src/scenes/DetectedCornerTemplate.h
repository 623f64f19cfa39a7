#pragma once

#include <string_view>

namespace orrin::platform {
class Player;
}

namespace orrin {

// A corner proposed by the recogniser: a flat ring on the floor whose radius in metres is the
// root's uniform scale, hit by raycasts on layer "AiDetectedCorner".
class DetectedCornerTemplate {
public:
    static constexpr std::string_view kName = "DetectedCorner";
    static void Register(platform::Player& player);
};

}  // namespace orrin
