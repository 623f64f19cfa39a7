#pragma once

namespace orrin::platform {
class Scene;
}

namespace orrin {

// Objects every capture scene holds: the event bus and the on-screen log with its text.
class SceneBasics {
public:
    static void AddEventManager(platform::Scene& scene);
    static void AddOnScreenLog(platform::Scene& scene);
};

}  // namespace orrin
