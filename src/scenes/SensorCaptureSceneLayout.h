#pragma once

namespace orrin::platform {
class Scene;
}

namespace orrin {

// Scene 2: the capture from poses that the host streams.
class SensorCaptureSceneLayout {
public:
    static void Build(platform::Scene& scene);
};

}  // namespace orrin
