#pragma once

#include <span>

#include "platform/math/Vec2.h"

namespace orrin::platform {
class SceneObject;
}

namespace orrin::ar {

// What a plane's object carries besides the plane itself: its mesh (a fan over the boundary),
// its outline and a quad collider of its size, so physics raycasts on the plane layer meet
// it.
class ArPlaneVisuals {
public:
    static void AddTo(platform::SceneObject& object);
    // Rebuilds them for the plane's size and boundary (plane-frame (x, z) points).
    static void Refresh(platform::SceneObject& object, platform::Vec2 size,
                        std::span<const platform::Vec2> boundary);
};

}  // namespace orrin::ar
