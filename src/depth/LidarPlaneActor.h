#pragma once

#include "actors/TandorActor.h"
#include "platform/math/Vec3.h"

namespace orrin {

// A classified plane of the depth sensor shown as a candidate wall, floor or ceiling. So far:
// what the corner capture reads of it.
class LidarPlaneActor : public TandorActor {
public:
    platform::Vec3 Normal;
};

}  // namespace orrin
