#pragma once

#include <vector>

#include "ar/ArTypes.h"
#include "platform/math/Plane.h"
#include "platform/math/Pose.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace orrin::ar {

class ArPlaneManager;

// One tracked plane, on a scene object of its own under the session origin. The object's world
// pose is the plane's pose: its centre, with the plane's normal along the object's up. It
// carries the plane's mesh and outline renderers and a quad collider on the manager's plane layer.
// The plane manager makes, updates and destroys it as the host reports.
class ArPlane : public platform::Component {
public:
    TrackableId trackableId() const { return trackableId_; }
    platform::Pose pose() const;
    PlaneAlignment alignment() const { return alignment_; }
    PlaneClassification classification() const { return classification_; }
    // Full width (local x) and length (local z), metres.
    platform::Vec2 size() const { return size_; }
    // Half of size.
    platform::Vec2 extents() const { return size_ * 0.5f; }
    // The outline as (x, z) in the plane's frame. When the host gave none (or fewer than three
    // points), the rectangle of the plane's size.
    const std::vector<platform::Vec2>& boundary() const { return boundary_; }
    // World centre.
    platform::Vec3 center() const;
    // World normal: the object's up.
    platform::Vec3 normal() const;
    platform::Plane infinitePlane() const;

    // The plane this one was merged into, as the host reported it; none when not merged.
    TrackableId subsumedById() const { return subsumedById_; }
    // That plane while the plane manager tracks it, else nullptr.
    ArPlane* subsumedBy() const;

    // A world point carried into the plane's frame, as (x, z); the height above the plane is
    // dropped.
    platform::Vec2 ToPlaneSpace(platform::Vec3 world) const;
    // Inside the boundary polygon (even-odd rule; a point exactly on an edge may fall either
    // way), for a point in the plane's frame.
    bool BoundaryContains(platform::Vec2 planePoint) const;
    // Inside or on the size rectangle.
    bool BoundsContain(platform::Vec2 planePoint) const;

private:
    friend class ArPlaneManager;

    void Init(ArPlaneManager& manager, TrackableId id);
    void Apply(const PlaneData& data);
    void RefreshVisuals();

    platform::Ref<ArPlaneManager> manager_;
    TrackableId trackableId_;
    PlaneAlignment alignment_ = PlaneAlignment::None;
    PlaneClassification classification_ = PlaneClassification::None;
    platform::Vec2 size_ = platform::Vec2::zero();
    std::vector<platform::Vec2> boundary_;
    TrackableId subsumedById_;
};

}  // namespace orrin::ar
