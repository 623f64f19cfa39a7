/*
 * Anchors a wall object's first point; a point with any infinite or NaN coordinate is refused
 * before a field changes, so the previous wall, point and transform survive a bad call.
 */
#include "actors/DetectedObjectActor.h"

#include <cmath>

#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace orrin {

void DetectedObjectActor::SetStartPoint(platform::SceneObject& wall, platform::Vec3 point) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
        player().LogError("DetectedObjectActor: refused a start point that is not a number");
        return;
    }
    AttachedWall = &wall;
    StartingPoint = point;
    transform().SetLocalPosition(point);
    transform().SetLocalRotation(wall.transform().localRotation());
}

}  // namespace orrin
