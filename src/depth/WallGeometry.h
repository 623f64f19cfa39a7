#pragma once

#include <optional>

#include "platform/math/Vec3.h"

namespace orrin {

// The geometry that turns wall planes into room corners. Each answer that would not be a
// finite point is none: parallel planes have no meeting point, and a corner at NaN or at
// infinity would corrupt the room.
class WallGeometry {
public:
    // 180° minus the angle between the normals: walls meeting square give 90°, facing walls
    // 0°, two planes facing the same way 180°.
    static float AngleBetweenWalls(platform::Vec3 normal, platform::Vec3 otherNormal);
    // The point on the three planes n · p = d, or none when they do not meet in one point.
    static std::optional<platform::Vec3> IntersectThreePlanes(platform::Vec3 n1, float d1,
                                                              platform::Vec3 n2, float d2,
                                                              platform::Vec3 n3, float d3);
    // `point` moved along the wall's normal onto the wall through `wallPosition`; none for a
    // normal of no length or a result that is not finite.
    static std::optional<platform::Vec3> ProjectOntoWall(platform::Vec3 point,
                                                         platform::Vec3 wallPosition,
                                                         platform::Vec3 wallNormal);
    static bool IsFinite(platform::Vec3 point);
};

}  // namespace orrin
