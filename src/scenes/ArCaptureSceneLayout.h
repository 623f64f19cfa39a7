#pragma once

namespace orrin::platform {
class Scene;
class SceneObject;
}  // namespace orrin::platform

namespace orrin {

class ARCapturer;
class ArManager;
class CaptureProcessManager;

// Scene 1: the AR room capture.
class ArCaptureSceneLayout {
public:
    static void Build(platform::Scene& scene);

private:
    static void BuildSteps(platform::Scene& scene, platform::SceneObject& canvas,
                           CaptureProcessManager& process, ARCapturer& capturer);
    static void BuildUndoButton(platform::Scene& scene, platform::SceneObject& canvas,
                                CaptureProcessManager& process);
    static void BuildExitControls(platform::Scene& scene, platform::SceneObject& canvas,
                                  ArManager& arManager, CaptureProcessManager& process);
    static void BuildDebugMarkers(platform::Scene& scene, ArManager& arManager);
};

}  // namespace orrin
