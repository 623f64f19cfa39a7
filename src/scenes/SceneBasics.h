#pragma once

#include "platform/math/Vec2.h"

namespace orrin::platform {
class RectTransform;
class Scene;
class SceneObject;
}  // namespace orrin::platform

namespace orrin {

// Objects every capture scene holds: the event bus, the on-screen log with its text, and the
// interface root with the toasts.
class SceneBasics {
public:
    static void AddEventManager(platform::Scene& scene);
    static void AddOnScreenLog(platform::Scene& scene);
    // The screen's interface root, with the toast service at its bottom edge.
    static platform::SceneObject& AddCanvas(platform::Scene& scene);
    // An interface object: a child of `parent` with its own UI rectangle.
    static platform::SceneObject& AddUiObject(platform::Scene& scene, const char* name,
                                              platform::SceneObject& parent);
    // Centres an interface object's rectangle on `anchor` (fractions of its parent), `size`
    // pixels large, moved by `position` pixels.
    static platform::RectTransform& Place(platform::SceneObject& object, platform::Vec2 anchor,
                                          platform::Vec2 size,
                                          platform::Vec2 position = {0.0f, 0.0f});
};

}  // namespace orrin
