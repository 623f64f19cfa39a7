#pragma once

namespace orrin::platform {
class Scene;
class SceneObject;
}  // namespace orrin::platform

namespace orrin {

class ProcessCaptureManager;

// The corner step's interface, under the step's own object so that it shows and hides with it.
// Pressable by name: "AddCornerButton", "AddDoorButton", "CloseRoomButton",
// "DisableTandorCircleButton" and the first-use popup's "CornerFirstUseCloseButton".
class CornerStepLayout {
public:
    static void Build(platform::Scene& scene, ProcessCaptureManager& step,
                      platform::SceneObject& canvas);

private:
    static void BuildCaptureButtons(platform::Scene& scene, ProcessCaptureManager& step);
    static void BuildDoorButton(platform::Scene& scene, ProcessCaptureManager& step);
    static void BuildTandorCircleButton(platform::Scene& scene, ProcessCaptureManager& step);
    static void BuildFirstUsePopup(platform::Scene& scene, ProcessCaptureManager& step);
    static void BuildHelpMessages(platform::Scene& scene, ProcessCaptureManager& step);
    static void BuildCountdownButton(platform::Scene& scene, ProcessCaptureManager& step);
};

}  // namespace orrin
