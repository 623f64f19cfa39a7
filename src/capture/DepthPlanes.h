#pragma once

#include <optional>

#include "actors/DepthCeiling.h"
#include "platform/math/Vec3.h"
#include "platform/scene/ComponentType.h"

namespace orrin {

// What the AR controller and the state machine ask of the depth sensor's planes, besides the
// ceiling's height: whether a ceiling was found, and which way the wall faces that a second
// aim wall runs along.
class DepthPlanes : public DepthCeiling {
    ORRIN_COMPONENT_TYPE(DepthPlanes)

public:
    virtual bool HasCeilingPlane() const = 0;
    // The normal of the wall for double corners; none until walls are confirmed.
    virtual std::optional<platform::Vec3> WallNormalForDoubleCorners() const = 0;
};

}  // namespace orrin
