#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sim/Vec3.h"

namespace orrin::sim {

// One corner as the module placed it, in its world.
struct CapturedCorner {
    Vec3 position;
    bool isStartingDoor = false;
    bool isEndingDoor = false;
};

// The room the module handed over, read back from its "closeRoom" JSON.
struct CapturedRoom {
    std::vector<CapturedCorner> corners;
    double height = 0.0;
};

class RoomResult {
public:
    // False, with the reason, when the text is not a room result ("ListCorners", "RoomHeight").
    static bool Parse(std::string_view json, CapturedRoom& room, std::string& error);
};

}  // namespace orrin::sim
