#pragma once

#include <optional>

#include "platform/math/Pose.h"
#include "platform/math/Ray.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace orrin {

// What the AR controller asks of a camera that aims by itself, without the AR framework: where
// the user points (the ray, and the screen point it goes through) and what lies there. A desktop
// substitute for the tracked camera derives from it; with none set the controller aims through
// the screen centre at the floor plane as on a device.
class AimSource : public platform::Component {
    ORRIN_COMPONENT_TYPE(AimSource)

public:
    // The ray the user aims along.
    virtual platform::Ray GetCameraRay() const = 0;
    // The screen point (pixels from the lower-left corner) that ray goes through.
    virtual platform::Vec2 AimScreenPoint() const = 0;
    // The point aimed at through a screen point, or none when the ray meets nothing.
    virtual std::optional<platform::Pose> TryGetAimAtScreenPoint(
        platform::Vec3 screenPoint) const = 0;
};

}  // namespace orrin
