#pragma once

namespace orrin::platform {
class Scene;
class SceneObject;
}  // namespace orrin::platform

namespace orrin {

class ProcessInitManager;

// The init step's interface, under the step's own object so that it shows and hides with it:
// the dark popup background, the two guidance messages, the warning popup and the icons it
// takes its picture from. Also wires the step to the AR session and coaching overlay.
class InitStepLayout {
public:
    static void Build(platform::Scene& scene, ProcessInitManager& step,
                      platform::SceneObject& canvas);

private:
    static void BuildGuidance(platform::Scene& scene, ProcessInitManager& step);
    static void BuildWarning(platform::Scene& scene, ProcessInitManager& step);
    static void WireArSession(platform::Scene& scene, ProcessInitManager& step);
};

}  // namespace orrin
