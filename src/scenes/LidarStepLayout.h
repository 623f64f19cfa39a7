#pragma once

namespace orrin::platform {
class Scene;
class SceneObject;
}  // namespace orrin::platform

namespace orrin::ar {
struct ArCaptureObjects;
}

namespace orrin {

class AiPlaneManager;
class ArManager;
class ProcessCaptureManager;
class ProcessLidarCapture;

// The depth-sensor step's interface, under the corner step's object so that it shows and
// hides with that step: the wall cursor, the countdown ring of the automatic wall
// confirmation, the ceiling prompt and grid, and the step's hints. Nothing in it is pressed.
class LidarStepLayout {
public:
    static void Build(platform::Scene& scene, ProcessLidarCapture& step,
                      ProcessCaptureManager& corners);
    // The references that wait for the AR controller and the AR objects.
    static void Wire(ProcessLidarCapture& step, AiPlaneManager& planes, ArManager& arManager,
                     const ar::ArCaptureObjects& ar, platform::SceneObject& origin);

private:
    static void BuildCursor(platform::Scene& scene, ProcessLidarCapture& step,
                            platform::SceneObject& root);
    static void BuildCountdownButton(platform::Scene& scene, ProcessLidarCapture& step,
                                     platform::SceneObject& root);
    static void BuildMessages(platform::Scene& scene, ProcessLidarCapture& step,
                              platform::SceneObject& root);
};

}  // namespace orrin
