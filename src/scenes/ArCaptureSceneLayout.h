#pragma once

namespace orrin::platform {
class Scene;
}

namespace orrin {

// Scene 1: the AR room capture.
class ArCaptureSceneLayout {
public:
    static void Build(platform::Scene& scene);
};

}  // namespace orrin
