#pragma once

#include <string_view>

namespace orrin::platform {
class Player;
}

namespace orrin {

// The corner pole with the aiming aids of the aim corner.
//
// The root's scale is the pole's: x and z 0.05, so a grid scale of 20 per metre covers that
// many metres, and y 0.25, the placed pole's half-metre height. The pole mesh is two units tall
// and centred on the root's origin, so its foot, and every floor-level part (height pivot, aim
// pivot, ripple, sensor cone), lies at local y -1.
class CornerTemplate {
public:
    static constexpr std::string_view kName = "Corner";
    static void Register(platform::Player& player);
};

}  // namespace orrin
