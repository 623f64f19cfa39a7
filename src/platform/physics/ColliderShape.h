#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Vec3.h"

namespace orrin::platform {

// A collider in the form a ray test wants it, worked out from the collider's settings and its
// object's world matrix once, and reused for every raycast until one of those changes.
struct ColliderShape {
    enum class Kind : uint8_t {
        None,        // nothing to hit (degenerate transform or size)
        AlignedBox,  // a box its world matrix neither turns nor shears: world center, extents
        Box,         // a box in its object's local space: worldToLocal, center, extents
        Sphere,      // a world-space sphere: center, radius
        Quad,        // a world-space parallelogram: center, normal, axisU, axisV
    };
    Kind kind = Kind::None;
    float radius = 0.0f;  // Sphere
    Vec3 center;          // Box: local centre. AlignedBox, Sphere, Quad: world centre.
    Vec3 extents;         // Box: local half size. AlignedBox: world half size. Never negative.
    // Quad: the unit normal, and the dual axes whose dot products with (point − center) give the
    // point's coordinates across the quad, each in [-1, 1] inside it.
    Vec3 normal;
    Vec3 axisU;
    Vec3 axisV;
    // Box: world to the object's local space. Affine, so distances along a unit world ray stay
    // distances in metres when the ray is carried over without renormalising.
    Matrix4x4 worldToLocal;
};

// A ray prepared once per cast for testing against many shapes.
struct CastRay {
    Ray ray;  // unit direction
    Vec3 inverseDirection;

    explicit CastRay(const Ray& unitRay)
        : ray(unitRay),
          inverseDirection{1.0f / unitRay.direction.x, 1.0f / unitRay.direction.y,
                           1.0f / unitRay.direction.z} {}
};

struct ShapeHit {
    float distance = 0.0f;
    Vec3 normal;
};

// The ray tests are defined here, inline, because the registry runs them once per collider per
// cast in its inner loop.
namespace shape_detail {

// The slab test of a box centred at the origin of the frame the ray is given in, within
// [0, maxDistance]. axis is the axis of the face the ray enters through and sign the sign of that
// face's normal along it; axis is -1 when the ray starts inside.
inline bool Slab(const Vec3& origin, const Vec3& direction, const Vec3& inverseDirection,
                 const Vec3& extents, float maxDistance, float& distance, int& axis, float& sign) {
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float inv[3] = {inverseDirection.x, inverseDirection.y, inverseDirection.z};
    const float h[3] = {extents.x, extents.y, extents.z};

    float enter = -std::numeric_limits<float>::infinity();
    float exit = maxDistance;
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int a = 0; a < 3; ++a) {
        if (d[a] == 0.0f) {
            // Parallel to this pair of faces: inside the slab for good, or never.
            if (!(o[a] >= -h[a] && o[a] <= h[a])) {
                return false;
            }
            continue;
        }
        float near = (-h[a] - o[a]) * inv[a];
        float far = (h[a] - o[a]) * inv[a];
        // Entering through the low face when moving up the axis, so its normal points down it.
        float faceSign = -1.0f;
        if (near > far) {
            std::swap(near, far);
            faceSign = 1.0f;
        }
        if (near > enter) {
            enter = near;
            enterAxis = a;
            enterSign = faceSign;
        }
        if (far < exit) {
            exit = far;
        }
        if (!(enter <= exit)) {
            return false;  // also refuses non-numbers
        }
    }
    if (!(exit >= 0.0f)) {
        return false;  // the whole box lies behind the origin
    }
    if (enter < 0.0f || enterAxis < 0) {
        distance = 0.0f;
        axis = -1;
        return true;
    }
    distance = enter;
    axis = enterAxis;
    sign = enterSign;
    return true;
}

inline bool AlignedBox(const ColliderShape& box, const CastRay& cast, float maxDistance,
                       ShapeHit& hit) {
    int axis = -1;
    float sign = 0.0f;
    if (!Slab(cast.ray.origin - box.center, cast.ray.direction, cast.inverseDirection, box.extents,
              maxDistance, hit.distance, axis, sign)) {
        return false;
    }
    if (axis < 0) {
        hit.normal = -cast.ray.direction;
    } else {
        hit.normal = Vec3::zero();
        (axis == 0 ? hit.normal.x : axis == 1 ? hit.normal.y : hit.normal.z) = sign;
    }
    return true;
}

inline bool Box(const ColliderShape& box, const CastRay& cast, float maxDistance, ShapeHit& hit) {
    const Matrix4x4& toLocal = box.worldToLocal;
    const Vec3 direction = toLocal.MultiplyVector(cast.ray.direction);
    const Vec3 inverse{1.0f / direction.x, 1.0f / direction.y, 1.0f / direction.z};
    int axis = -1;
    float sign = 0.0f;
    if (!Slab(toLocal.MultiplyPoint3x4(cast.ray.origin) - box.center, direction, inverse,
              box.extents, maxDistance, hit.distance, axis, sign)) {
        return false;
    }
    // A face normal goes to world space through the inverse transpose: row `axis` of the world
    // to local matrix.
    hit.normal = axis < 0 ? -cast.ray.direction : (toLocal.GetRow(axis) * sign).normalized();
    return true;
}

inline bool Sphere(const ColliderShape& sphere, const CastRay& cast, float maxDistance,
                   ShapeHit& hit) {
    const Ray& ray = cast.ray;
    const Vec3 offset = ray.origin - sphere.center;
    const float along = Vec3::Dot(offset, ray.direction);
    const float outside = offset.sqrMagnitude() - sphere.radius * sphere.radius;
    if (outside <= 0.0f) {
        hit.distance = 0.0f;
        hit.normal = -ray.direction;
        return true;
    }
    if (!(along < 0.0f)) {
        return false;  // outside and heading away (or a non-number)
    }
    const float discriminant = along * along - outside;
    if (!(discriminant >= 0.0f)) {
        return false;
    }
    const float distance = -along - std::sqrt(discriminant);
    if (!(distance <= maxDistance)) {
        return false;
    }
    hit.distance = distance < 0.0f ? 0.0f : distance;
    hit.normal = (ray.GetPoint(hit.distance) - sphere.center).normalized();
    return true;
}

inline bool Quad(const ColliderShape& quad, const CastRay& cast, float maxDistance, ShapeHit& hit) {
    const Ray& ray = cast.ray;
    const float facing = Vec3::Dot(ray.direction, quad.normal);
    if (!(std::fabs(facing) > 1e-8f)) {
        return false;  // parallel, or lying in the quad's plane: no single crossing
    }
    const float distance = Vec3::Dot(quad.center - ray.origin, quad.normal) / facing;
    if (!(distance >= 0.0f && distance <= maxDistance)) {
        return false;
    }
    const Vec3 offset = ray.GetPoint(distance) - quad.center;
    const float u = Vec3::Dot(offset, quad.axisU);
    const float v = Vec3::Dot(offset, quad.axisV);
    if (!(std::fabs(u) <= 1.0f && std::fabs(v) <= 1.0f)) {
        return false;
    }
    hit.distance = distance;
    hit.normal = facing < 0.0f ? quad.normal : -quad.normal;
    return true;
}

}  // namespace shape_detail

// The nearest point of the shape along the ray within [0, maxDistance] (both ends included).
// A ray starting inside a box or a sphere hits at distance 0 with the normal facing back along
// the ray; quads are hit from either side, with the normal facing the side the ray came from.
inline bool IntersectShape(const ColliderShape& shape, const CastRay& cast, float maxDistance,
                           ShapeHit& hit) {
    switch (shape.kind) {
        case ColliderShape::Kind::AlignedBox:
            return shape_detail::AlignedBox(shape, cast, maxDistance, hit);
        case ColliderShape::Kind::Box:
            return shape_detail::Box(shape, cast, maxDistance, hit);
        case ColliderShape::Kind::Sphere:
            return shape_detail::Sphere(shape, cast, maxDistance, hit);
        case ColliderShape::Kind::Quad:
            return shape_detail::Quad(shape, cast, maxDistance, hit);
        case ColliderShape::Kind::None:
            break;
    }
    return false;
}

}  // namespace orrin::platform
