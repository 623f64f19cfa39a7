#pragma once

#include <cstdint>

namespace orrin {

// What the host's recogniser says the camera looks at, frame by frame.
enum class ContextAwarenessType : int32_t {
    Floor = 0,
    Walls = 1,
    Ceiling = 2,
    Windoors = 3,
    Edge = 4,
    Corner = 5,
    Outlet = 6,
    Heater = 7,
    None = 8,
};

}  // namespace orrin
