#pragma once

#include <cstdint>
#include <string>

namespace orrin::platform {

// Facts about the device and the application that the engine is started with.
struct PlayerSettings {
    std::string dataDir;     // persistent per-application storage
    std::string cacheDir;    // temporary storage the system may clear
    std::string configPath;  // a capture configuration that replaces the shipped one; may be empty
    int32_t screenWidth = 1080;
    int32_t screenHeight = 1920;
    bool developmentBuild = false;
    std::string deviceModel;
    bool hasDepthSensor = false;
    bool hasCoachingOverlay = false;
    // Every worker job has finished when the call that queued it returns, so what follows a file
    // write happens on a fixed frame (simulations and replays).
    bool deterministicFileWork = false;
    // No AR framework runs: the capture scene brings its own camera and floor, aimed with the
    // mouse (a desktop host).
    bool desktopSubstitutes = false;
};

}  // namespace orrin::platform
