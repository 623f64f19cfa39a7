#pragma once

#include <string_view>

namespace orrin::platform {
class Player;
}

namespace orrin {

// A door, window, outlet or heater on a wall: a flat unit box that the actor scales between two
// points on the wall, hit by raycasts on layer "DetectedObject", with a symbol plate on each
// face. The plates are placeholders, inactive until the object is placed.
class DetectedObjectTemplate {
public:
    static constexpr std::string_view kName = "DetectedObject";
    static void Register(platform::Player& player);
};

}  // namespace orrin
