#pragma once

#include <string_view>

namespace orrin::platform {
class Player;
}

namespace orrin {

// The wall between two corners.
//
// The wall mesh is a unit quad in the root's local x-y plane centred on the root's origin: x
// runs along the wall once StretchQuad has laid it, y from -0.5 (the foot) to 0.5. SetDistance
// puts the origin at the previous corner's height, and a corner's origin sits at the middle of
// its pole, which has the wall's height (0.5 m when placed, the ceiling once both follow it): so
// the wall spans corner to corner and stands on the floor. The height pivot sits at the foot.
//
// The root carries the wall's height plane on layer "WallHeightPlane": a flat box in the quad's
// own plane, along the whole length, from the foot to at least 10 m up, kept so by the actor
// whenever the wall's size changes.
class WallTemplate {
public:
    static constexpr std::string_view kName = "Wall";
    static void Register(platform::Player& player);
};

}  // namespace orrin
