#pragma once

#include <string_view>

namespace orrin::platform {
class Player;
}

namespace orrin {

// The wall that stands at a hand-placed corner of a depth-sensor capture, square to the last
// segment, until a confirmed wall meets it; and the stand-in of a confirmed wall whose plane
// the host removed. Only its position, normal and identifier are used; it shows as a clear
// quad.
class GhostWallTemplate {
public:
    static constexpr std::string_view kName = "GhostLidarWall";
    static void Register(platform::Player& player);
};

}  // namespace orrin
