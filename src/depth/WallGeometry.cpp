#include "depth/WallGeometry.h"

#include <cmath>

namespace orrin {

using platform::Vec3;

namespace {

struct Vec3Double {
    double x, y, z;
};

Vec3Double Widen(Vec3 v) {
    return {v.x, v.y, v.z};
}

Vec3Double CrossDouble(const Vec3Double& a, const Vec3Double& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double DotDouble(const Vec3Double& a, const Vec3Double& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

double LengthDouble(const Vec3Double& a) {
    return std::sqrt(DotDouble(a, a));
}

// Below this, measured against the normals' lengths, the planes are taken as parallel: the
// meeting point would lie kilometres away on rounding noise alone.
constexpr double kParallelTolerance = 1e-6;

}  // namespace

float WallGeometry::AngleBetweenWalls(Vec3 normal, Vec3 otherNormal) {
    return 180.0f - Vec3::Angle(normal, otherNormal);
}

// Solved as the inverse of the matrix whose rows are the normals, by Cramer's rule in doubles:
// the same point, without the rounding a float inverse would add.
std::optional<Vec3> WallGeometry::IntersectThreePlanes(Vec3 n1, float d1, Vec3 n2, float d2,
                                                       Vec3 n3, float d3) {
    const Vec3Double a = Widen(n1);
    const Vec3Double b = Widen(n2);
    const Vec3Double c = Widen(n3);
    const Vec3Double bc = CrossDouble(b, c);
    const double determinant = DotDouble(a, bc);
    const double scale = LengthDouble(a) * LengthDouble(b) * LengthDouble(c);
    if (!std::isfinite(determinant) || !(scale > 0.0) ||
        std::fabs(determinant) < kParallelTolerance * scale) {
        return std::nullopt;
    }
    const Vec3Double ca = CrossDouble(c, a);
    const Vec3Double ab = CrossDouble(a, b);
    const double e1 = d1;
    const double e2 = d2;
    const double e3 = d3;
    const Vec3 point{static_cast<float>((e1 * bc.x + e2 * ca.x + e3 * ab.x) / determinant),
                     static_cast<float>((e1 * bc.y + e2 * ca.y + e3 * ab.y) / determinant),
                     static_cast<float>((e1 * bc.z + e2 * ca.z + e3 * ab.z) / determinant)};
    if (!IsFinite(point)) {
        return std::nullopt;
    }
    return point;
}

std::optional<Vec3> WallGeometry::ProjectOntoWall(Vec3 point, Vec3 wallPosition, Vec3 wallNormal) {
    const Vec3Double n = Widen(wallNormal);
    const double length = DotDouble(n, n);
    if (!std::isfinite(length) || !(length > 0.0)) {
        return std::nullopt;
    }
    const Vec3Double offset = Widen(wallPosition - point);
    const double along = DotDouble(offset, n) / length;
    const Vec3 projected{static_cast<float>(point.x + n.x * along),
                         static_cast<float>(point.y + n.y * along),
                         static_cast<float>(point.z + n.z * along)};
    if (!IsFinite(projected)) {
        return std::nullopt;
    }
    return projected;
}

bool WallGeometry::IsFinite(Vec3 point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

}  // namespace orrin
