#pragma once

#include <cstdint>

namespace orrin::platform {

enum class ScreenOrientation : int32_t {
    Portrait = 0,
    PortraitUpsideDown = 1,
    LandscapeLeft = 2,
    LandscapeRight = 3,
};

// The display of the engine code is running for: its size in pixels and its orientation.
class Screen {
public:
    static int32_t width();
    static int32_t height();
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation value);
    static void SetSize(int32_t width, int32_t height);
};

// What Screen reads and writes, one per player.
struct ScreenState {
    int32_t width = 0;
    int32_t height = 0;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool sized = false;
};

}  // namespace orrin::platform
