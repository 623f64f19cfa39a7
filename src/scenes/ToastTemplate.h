#pragma once

#include <string_view>

namespace orrin::platform {
class Player;
class Scene;
class SceneObject;
class Transform;
}  // namespace orrin::platform

namespace orrin {

// The toast template: a strip at the bottom of its parent's rectangle with a fading group, a
// centred label and the Toast component wired to both.
class ToastTemplate {
public:
    static constexpr std::string_view kName = "Toast";

    // Registers the template under kName.
    static void Register(platform::Player& player);
    static platform::SceneObject& Build(platform::Scene& scene, platform::Transform* parent);
};

}  // namespace orrin
