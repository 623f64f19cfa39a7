#pragma once

namespace orrin::platform {
class Scene;
class SceneObject;
}  // namespace orrin::platform

namespace orrin {

class ArManager;
class CaptureProcessManager;
class ProcessCaptureManager;
class ProcessInitManager;
class ProcessLidarCapture;
class ProcessSetHeightManager;
class ProcessWindoorsManager;

// Scene 1: the AR room capture.
class ArCaptureSceneLayout {
public:
    // Fills the given scene; the references the helpers receive belong to objects created in it.
    static void Build(platform::Scene& scene);

private:
    // The steps that reach the AR controller, which is made after them.
    struct Steps {
        ProcessInitManager& init;
        ProcessCaptureManager& corners;
        ProcessSetHeightManager& height;
        ProcessWindoorsManager& windoors;
        ProcessLidarCapture& lidar;
    };

    static Steps BuildSteps(platform::Scene& scene, platform::SceneObject& canvas,
                            CaptureProcessManager& process);
    static void WireSteps(const Steps& steps, ArManager& arManager,
                          const CaptureProcessManager& process);
    static void BuildUndoButton(platform::Scene& scene, platform::SceneObject& canvas,
                                CaptureProcessManager& process);
    static void BuildExitControls(platform::Scene& scene, platform::SceneObject& canvas,
                                  ArManager& arManager, CaptureProcessManager& process);
    static void BuildDebugMarkers(platform::Scene& scene, ArManager& arManager);
};

}  // namespace orrin
