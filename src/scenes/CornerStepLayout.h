#pragma once

namespace orrin::platform {
class Scene;
class SceneObject;
}  // namespace orrin::platform

namespace orrin {

class ProcessCaptureManager;

// The corner step's interface, under the step's own object so that it shows and hides with it.
class CornerStepLayout {
public:
    static void Build(platform::Scene& scene, ProcessCaptureManager& step,
                      platform::SceneObject& canvas);
};

}  // namespace orrin
