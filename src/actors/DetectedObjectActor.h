#pragma once

#include <memory>

#include "actors/TandorActor.h"
#include "bridge/WallItem.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Ref.h"

namespace orrin::platform {
class SceneObject;
}

namespace orrin {

// A door, window, outlet or heater on a wall: a flat box between two points on the wall.
class DetectedObjectActor : public TandorActor {
    ORRIN_COMPONENT_TYPE(DetectedObjectActor)

public:
    // The wall the object is drawn on.
    platform::Ref<platform::SceneObject> AttachedWall;
    // The first point of the object (a top or start corner on the wall) and the opposite one.
    platform::Vec3 StartingPoint;
    platform::Vec3 EndPoint;
    // The record this object shows; owned by the doors-and-windows step, shared here.
    std::shared_ptr<WallItem> AttachedWallItem;

    // Starts a drawing on `wall` at `point`: the object moves there (local position) and takes
    // the wall's local rotation.
    void SetStartPoint(platform::SceneObject& wall, platform::Vec3 point);
};

}  // namespace orrin
