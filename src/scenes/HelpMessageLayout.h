#pragma once

namespace orrin::platform {
class Scene;
class SceneObject;
}  // namespace orrin::platform

namespace orrin {

class HelpMessage;

// A step's instruction banner: a line of centred text across the screen at `height` (a
// fraction of the parent's height), hidden until the step shows it.
class HelpMessageLayout {
public:
    static constexpr float kFontSize = 44.0f;

    static HelpMessage& Build(platform::Scene& scene, const char* name,
                              platform::SceneObject& parent, float height);
};

}  // namespace orrin
