#include "platform/render/GeometryUtility.h"

#include <cmath>

#include "platform/render/Camera.h"

namespace orrin::platform {
namespace {

// The plane a·x + b·y + c·z + d >= 0, normalised.
Plane MakePlane(float a, float b, float c, float d) {
    Plane plane;
    const float length = std::sqrt(a * a + b * b + c * c);
    if (!(length > 0.0f) || !std::isfinite(length)) {
        plane.normal = Vec3::zero();
        plane.distance = -1.0f;  // no point is on its inner side
        return plane;
    }
    plane.normal = Vec3{a, b, c} / length;
    plane.distance = d / length;
    return plane;
}

}  // namespace

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
    // A point p is inside when -w <= x, y, z <= w for (x, y, z, w) = m * p, so each plane is the
    // last row plus or minus one of the others.
    const auto plane = [&m](int row, float sign) {
        return MakePlane(m.at(3, 0) + sign * m.at(row, 0), m.at(3, 1) + sign * m.at(row, 1),
                         m.at(3, 2) + sign * m.at(row, 2), m.at(3, 3) + sign * m.at(row, 3));
    };
    return {plane(0, 1.0f),  plane(0, -1.0f), plane(1, 1.0f),
            plane(1, -1.0f), plane(2, 1.0f),  plane(2, -1.0f)};
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    return CalculateFrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix());
}

bool GeometryUtility::TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds) {
    const Vec3& e = bounds.extents;
    if (e.x < 0.0f || e.y < 0.0f || e.z < 0.0f) {
        return false;
    }
    for (const Plane& plane : planes) {
        // The box corner farthest along the normal decides: if even it is outside, all are.
        const float reach = std::fabs(plane.normal.x) * e.x + std::fabs(plane.normal.y) * e.y +
                            std::fabs(plane.normal.z) * e.z;
        if (plane.GetDistanceToPoint(bounds.center) + reach < 0.0f) {
            return false;
        }
    }
    return true;
}

}  // namespace orrin::platform
