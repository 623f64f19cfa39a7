#pragma once

namespace orrin::platform {

// Application-wide settings of the module's engine.
class Application {
public:
    // The frame rate the module asks the host to run at; -1 leaves it to the platform.
    static int targetFrameRate();
    // Zero or negative values mean "the platform's default" and read back as -1.
    static void SetTargetFrameRate(int framesPerSecond);
};

// What Application keeps, one per player.
struct ApplicationState {
    int targetFrameRate = -1;
};

}  // namespace orrin::platform
