#pragma once

#include "platform/math/Pose.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace orrin {

// Small vector helpers shared by the capture code.
class VectorExtensions {
public:
    // |dx| + |dz|: the floor distance many thresholds use, not the straight-line distance.
    static float DistanceOnXZOnly(platform::Vec3 origin, platform::Vec3 other);
    // A pose at origin with no turn.
    static platform::Pose ToPose(platform::Vec3 origin);
    // (x, y, 0).
    static platform::Vec3 ToVector3(platform::Vec2 origin);
    static platform::Vec3 FromVector3(platform::Vec3 origin);

    // Replace one component, or all three, of the caller's vector.
    static void SetX(platform::Vec3& origin, float value);
    static void SetY(platform::Vec3& origin, float value);
    static void SetZ(platform::Vec3& origin, float value);
    static void SetFromVector(platform::Vec3& origin, platform::Vec3 destination);
};

}  // namespace orrin
