#pragma once

#include <string>

#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace orrin {

// One tracked plane as the depth-sensor capture hands it to the host in the room result, for
// the host's own use of the raw plane data. Its JSON form is written with the room result
// (capture/RoomResultJson.h); the member order below is the order of the JSON members.
struct DataCollectionPlane {
    platform::Vec3 Position;  // the plane's centre, world space with z negated
    platform::Quat Rotation;
    platform::Vec2 Extents;      // half-sizes along the plane's two axes, metres
    std::string Classification;  // "None", "Wall", "Floor", ...
    std::string PlaneAlignment;  // "None", "HorizontalUp", "HorizontalDown", ...
    bool IsFloorPlane = false;   // the primary plane, the room's floor
};

}  // namespace orrin
