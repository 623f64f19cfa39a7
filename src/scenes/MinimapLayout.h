#pragma once

#include "platform/math/Vec2.h"

namespace orrin::platform {
class Scene;
class SceneObject;
}  // namespace orrin::platform

namespace orrin {

class ArManager;
class Minimap;

// The plan of the room in the lower-left corner of the AR capture screen, above the door
// control and left of the doors-and-windows buttons: a translucent square with the plan's line
// and the camera marker, hidden until the map has corners to show.
class MinimapLayout {
public:
    // Where the map sits (fractions of the screen) and how large it is, pixels.
    static constexpr platform::Vec2 kAnchor = {0.15f, 0.27f};
    static constexpr platform::Vec2 kSize = {280.0f, 280.0f};
    // Clear of the drawing area's edges, so corners on the border keep their marker whole.
    static constexpr float kMargins = 20.0f;

    static Minimap& Build(platform::Scene& scene, platform::SceneObject& canvas,
                          ArManager& arManager);
};

}  // namespace orrin
