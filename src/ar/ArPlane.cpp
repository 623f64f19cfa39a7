/*
 * Holds one plane's reported data and answers geometry questions about it. The pose lives in the
 * transform alone: Apply writes it there and the pose, centre and normal are read back from it,
 * while size, outline and identifiers are members. A world point goes through ToPlaneSpace before
 * either containment test.
 */
#include "ar/ArPlane.h"

#include <cmath>

#include "ar/ArPlaneManager.h"
#include "ar/ArPlaneVisuals.h"
#include "platform/math/Quat.h"
#include "platform/scene/SceneObject.h"

namespace orrin::ar {

namespace {

std::vector<platform::Vec2> Rectangle(platform::Vec2 size) {
    // A size of 2 by 4 gives (-1, -2), (-1, 2), (1, 2), (1, -2), in order around the edge.
    const float x = size.x * 0.5f;
    const float z = size.y * 0.5f;
    return {{-x, -z}, {-x, z}, {x, z}, {x, -z}};
}

}  // namespace

platform::Pose ArPlane::pose() const {
    return {transform().position(), transform().rotation()};
}

platform::Vec3 ArPlane::center() const {
    return transform().position();
}

platform::Vec3 ArPlane::normal() const {
    return transform().up();
}

platform::Plane ArPlane::infinitePlane() const {
    return platform::Plane(normal(), center());
}

ArPlane* ArPlane::subsumedBy() const {
    ArPlaneManager* manager = manager_.get();
    if (manager == nullptr || subsumedById_.IsNone()) {
        return nullptr;
    }
    return manager->GetPlane(subsumedById_);
}

platform::Vec2 ArPlane::ToPlaneSpace(platform::Vec3 world) const {
    // The pose alone, not the object's scale: the boundary is in metres.
    const platform::Vec3 local =
        platform::Quat::Inverse(transform().rotation()) * (world - transform().position());
    return {local.x, local.z};
}

bool ArPlane::BoundaryContains(platform::Vec2 point) const {
    bool inside = false;
    const size_t count = boundary_.size();
    // j trails i and starts at the last point, so the closing edge is tested too. With no points,
    // count - 1 wraps round but the loop never runs, and the answer is false.
    for (size_t i = 0, j = count - 1; i < count; j = i++) {
        const platform::Vec2& a = boundary_[i];
        const platform::Vec2& b = boundary_[j];
        // Counts the edges to the point's greater-x side. In a square with corners at plus and
        // minus 1, (0, 0) crosses one edge and is inside; (2, 0) crosses none. The first condition
        // rules out edges with equal y, which would divide by zero.
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

bool ArPlane::BoundsContain(platform::Vec2 point) const {
    const platform::Vec2 half = extents();
    return std::fabs(point.x) <= half.x && std::fabs(point.y) <= half.y;
}

void ArPlane::Init(ArPlaneManager& manager, TrackableId id) {
    manager_ = &manager;
    trackableId_ = id;
}

void ArPlane::Apply(const PlaneData& data) {
    transform().SetPositionAndRotation(data.pose.position, data.pose.rotation);
    alignment_ = data.alignment;
    classification_ = data.classification;
    size_ = data.size;
    boundary_ = data.boundary.size() >= 3 ? data.boundary : Rectangle(data.size);
    subsumedById_ = data.subsumedBy;
    // Comes last because it draws from the size and boundary set above.
    RefreshVisuals();
}

void ArPlane::RefreshVisuals() {
    ArPlaneVisuals::Refresh(gameObject(), size_, boundary_);
}

}  // namespace orrin::ar
