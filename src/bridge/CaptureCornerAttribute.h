#pragma once

#include "platform/math/Vec3.h"

namespace orrin {

// One corner of the room as it goes into the room result. The corner actor makes a fresh one
// whenever the corner is placed and sets the door flags when a door opening meets the corner.
struct CaptureCornerAttribute {
    platform::Vec3 Position;  // on the floor, world space, metres
    bool IsStartingDoor = false;
    bool IsEndingDoor = false;
};

}  // namespace orrin
