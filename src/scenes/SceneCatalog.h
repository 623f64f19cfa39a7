#pragma once

namespace orrin::platform {
class Player;
}

namespace orrin {

// The module's scenes by build index: 0 the first scene, 1 the AR capture, 2 the sensor capture.
class SceneCatalog {
public:
    static constexpr int kBootstrap = 0;
    static constexpr int kArCapture = 1;
    static constexpr int kSensorCapture = 2;

    static void RegisterAll(platform::Player& player);
};

}  // namespace orrin
