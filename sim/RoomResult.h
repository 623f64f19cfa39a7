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

// One wall item as the module handed it over: its two corners in its world, its type (0 door,
// 1 double door, 2 window, 3 outlet, 4 heater) and symbol, and how it came to be.
struct CapturedWallItem {
    Vec3 start;
    Vec3 end;
    int type = 0;
    std::string subtype;
    std::string guid;
    bool manuallyMade = false;
    bool confirmed = false;
};

// One photo of the capture: its file, and the camera's world position and rotation (Euler
// angles in degrees, as the module writes them) at the frame its picture came with.
struct CapturedPhoto {
    std::string path;
    Vec3 position;
    Vec3 rotation;
};

// The room the module handed over, read back from its "closeRoom" JSON.
struct CapturedRoom {
    std::vector<CapturedCorner> corners;
    double height = 0.0;
    std::vector<CapturedWallItem> wallItems;
    std::vector<CapturedPhoto> photos;
};

class RoomResult {
public:
    // False, with the reason, when the text is not a room result ("ListCorners", "RoomHeight",
    // "ListWallItems" and "ListPhotoAnnotations" when there).
    static bool Parse(std::string_view json, CapturedRoom& room, std::string& error);
};

}  // namespace orrin::sim
