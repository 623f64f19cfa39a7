/*
 * Stateless vector helpers: the distance and conversions return new values, while the setters
 * write through a reference into the caller's vector.
 */
#include "capture/VectorExtensions.h"

#include <cmath>

#include "platform/math/Quat.h"

namespace orrin {

// Height is ignored: from (0, 5, 0) to (3, 0, 4) gives 3 + 4 = 7, where the straight floor
// distance is 5.
float VectorExtensions::DistanceOnXZOnly(platform::Vec3 origin, platform::Vec3 other) {
    return std::abs(origin.x - other.x) + std::abs(origin.z - other.z);
}

platform::Pose VectorExtensions::ToPose(platform::Vec3 origin) {
    return {origin, platform::Quat::identity()};
}

platform::Vec3 VectorExtensions::ToVector3(platform::Vec2 origin) {
    return {origin.x, origin.y, 0.0f};
}

platform::Vec3 VectorExtensions::FromVector3(platform::Vec3 origin) {
    return origin;
}

void VectorExtensions::SetX(platform::Vec3& origin, float value) {
    origin.x = value;
}

void VectorExtensions::SetY(platform::Vec3& origin, float value) {
    origin.y = value;
}

void VectorExtensions::SetZ(platform::Vec3& origin, float value) {
    origin.z = value;
}

void VectorExtensions::SetFromVector(platform::Vec3& origin, platform::Vec3 destination) {
    origin = destination;
}

}  // namespace orrin
