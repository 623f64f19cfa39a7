#pragma once

namespace orrin::platform {
class Scene;
class SceneObject;
}  // namespace orrin::platform

namespace orrin {

class SensorCaptureManager;

// Scene 2: the capture from poses that the host streams.
class SensorCaptureSceneLayout {
public:
    static void Build(platform::Scene& scene);

private:
    // The virtual camera that receives the host's pose, and the preview's second camera.
    static void BuildCameras(platform::Scene& scene, SensorCaptureManager& manager);
    // The live device picture over the whole screen, behind everything else on it.
    static void BuildCameraPreview(platform::Scene& scene, platform::SceneObject& canvas,
                                   SensorCaptureManager& manager);
    static void BuildCaptureButtons(platform::Scene& scene, platform::SceneObject& canvas,
                                    SensorCaptureManager& manager);
    static void BuildDoorButton(platform::Scene& scene, platform::SceneObject& canvas,
                                SensorCaptureManager& manager);
    static void BuildDebugPanel(platform::Scene& scene, platform::SceneObject& canvas,
                                SensorCaptureManager& manager);
    static void BuildExitControls(platform::Scene& scene, platform::SceneObject& canvas,
                                  SensorCaptureManager& manager);
};

}  // namespace orrin
