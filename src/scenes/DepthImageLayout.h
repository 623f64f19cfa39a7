#pragma once

namespace orrin::platform {
class Scene;
class SceneObject;
}  // namespace orrin::platform

namespace orrin::ar {
struct ArCaptureObjects;
}

namespace orrin {

class DepthImageCollector;

// The depth picture and its save control: a layer of the interface holding the picture
// ("DepthImage") and the "SaveDepthButton", switched off with the collector on devices without
// a depth sensor.
class DepthImageLayout {
public:
    static DepthImageCollector& Build(platform::Scene& scene, platform::SceneObject& canvas,
                                      const ar::ArCaptureObjects& ar);
};

}  // namespace orrin
