#pragma once

namespace orrin::platform {
class Scene;
}

namespace orrin {

// Scene 0: only the object that announces the module to the host.
class BootstrapSceneLayout {
public:
    static void Build(platform::Scene& scene);
};

}  // namespace orrin
