#pragma once

namespace orrin::platform {
class Scene;
class SceneObject;
}  // namespace orrin::platform

namespace orrin {

class ProcessInitManager;

// The init step's interface, under the step's own object so that it shows and hides with it.
class InitStepLayout {
public:
    static void Build(platform::Scene& scene, ProcessInitManager& step,
                      platform::SceneObject& canvas);
};

}  // namespace orrin
