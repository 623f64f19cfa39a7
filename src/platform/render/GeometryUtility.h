#pragma once

#include <array>
#include <span>

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Plane.h"

namespace orrin::platform {

class Camera;

// Frustum tests for visibility checks.
class GeometryUtility {
public:
    // The six planes of the frustum that `worldToClip` (projection * worldToCamera) maps onto
    // the clip cube x, y, z in [-w, w], in the order left, right, bottom, top, near, far. Normals
    // point into the frustum. A matrix that gives a plane no direction (a zero matrix, say)
    // gives a plane that nothing is inside, so the frustum holds nothing.
    static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& worldToClip);
    // The planes of the camera's view: projectionMatrix() * worldToCameraMatrix().
    static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);

    // False when the box lies wholly on the outer side of any plane, true otherwise (inside or
    // crossing; a box that touches a plane counts). Conservative as all plane tests are: a box
    // near a frustum corner may pass without meeting the frustum. An empty box (negative
    // extent) meets nothing.
    static bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);
};

}  // namespace orrin::platform
