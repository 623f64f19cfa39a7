#pragma once

namespace orrin::platform {
class Scene;
class SceneObject;
}  // namespace orrin::platform

namespace orrin {

class ProcessSetHeightManager;

// The height step's interface, under the step's own object so that it shows and hides with it.
class HeightStepLayout {
public:
    static void Build(platform::Scene& scene, ProcessSetHeightManager& step,
                      platform::SceneObject& canvas);
};

}  // namespace orrin
