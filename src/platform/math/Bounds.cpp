#include "platform/math/Bounds.h"

#include <limits>

namespace orrin::platform {

bool Bounds::IntersectRay(const Ray& ray, float* distance) const noexcept {
    const Vec3 lo = min();
    const Vec3 hi = max();
    const float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float direction[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float low[3] = {lo.x, lo.y, lo.z};
    const float high[3] = {hi.x, hi.y, hi.z};

    // Slab test: clip [0, inf) against the entry and exit of each axis' slab.
    // Starting at 0 is what makes an origin inside the box hit at distance 0 and a
    // box behind the origin miss.
    float tEnter = 0.0f;
    float tExit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (!(low[axis] <= high[axis])) {
            return false;
        }
        if (direction[axis] == 0.0f) {
            // Parallel to this slab: either always inside it or never.
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) {
                return false;
            }
            continue;
        }
        const float inverse = 1.0f / direction[axis];
        float t0 = (low[axis] - origin[axis]) * inverse;
        float t1 = (high[axis] - origin[axis]) * inverse;
        if (t0 > t1) {
            const float swap = t0;
            t0 = t1;
            t1 = swap;
        }
        tEnter = t0 > tEnter ? t0 : tEnter;
        tExit = t1 < tExit ? t1 : tExit;
        if (tEnter > tExit) {
            return false;
        }
    }
    if (distance != nullptr) {
        *distance = tEnter;
    }
    return true;
}

}  // namespace orrin::platform
