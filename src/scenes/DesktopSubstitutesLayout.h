#pragma once

namespace orrin::platform {
class Scene;
class SceneObject;
}  // namespace orrin::platform

namespace orrin {

class ArManager;

// What stands in for the AR framework when the AR capture runs on a desktop: the mouse-aimed
// camera on the AR camera's object, which the camera is placed for, and a floor plane.
class DesktopSubstitutesLayout {
public:
    // Where the camera stands, metres above the floor, and how far it looks down, degrees.
    static constexpr float kCameraHeight = 1.5f;
    static constexpr float kCameraPitch = 45.0f;
    // The floor's width and length, metres, centred under the camera.
    static constexpr float kFloorSize = 20.0f;

    static void Build(platform::Scene& scene, platform::SceneObject& arCamera,
                      ArManager& arManager);
};

}  // namespace orrin
