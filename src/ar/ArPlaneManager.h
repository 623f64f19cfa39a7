#pragma once

#include <set>
#include <span>
#include <string>
#include <vector>

#include "ar/ArEvent.h"
#include "ar/ArTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Ref.h"

namespace orrin::ar {

class ArPlane;

// One plane notification. The planes are valid during the raise; removed ones are destroyed
// right after it. By the time listeners hear of a removal, the anchors on the removed plane have
// moved on (see ArAnchor), so they may ask an anchor where it went.
struct PlanesChangedArgs {
    std::vector<ArPlane*> added;
    std::vector<ArPlane*> updated;
    std::vector<ArPlane*> removed;
};

// Plane detection: turns the host's plane reports into plane objects under the session origin
// and tells listeners what changed, once per report that changed something, in subscription
// order.
//
// Disabling the component switches detection off, as the framework's subsystem stops: planes
// reported as added are not made (their ids are remembered, so later reports about them are not
// errors), and the planes already made keep their last pose and outline (the floor stays as it
// was found). Removals still apply, so a plane the host no longer tracks never lingers as a
// raycast target. Once enabled again, updates apply again, and an update of a plane that was
// added while detection was off makes it.
class ArPlaneManager : public platform::Component {
    ORRIN_COMPONENT_TYPE(ArPlaneManager)

public:
    ArEvent<PlanesChangedArgs> planesChanged;
    // The layer plane objects are made on, so raycasts can aim at planes alone; the scene that
    // holds the manager chooses it.
    int planeLayer = platform::Layers::kDefault;

    // The tracked planes, in the order they were added.
    std::vector<ArPlane*> trackables() const;
    size_t trackableCount() const;
    // Calls `visit` with each tracked plane, in the order they were added, without the copy
    // trackables() makes: for work done every frame.
    template <class Visit>
    void ForEachTrackable(Visit&& visit) const {
        for (const Entry& entry : planes_) {
            if (ArPlane* plane = entry.plane.get()) {
                visit(*plane);
            }
        }
    }
    // nullptr for an id that is not tracked.
    ArPlane* GetPlane(TrackableId id) const;

private:
    friend class ArFeed;

    struct Entry {
        TrackableId id;
        platform::Ref<ArPlane> plane;
    };

    // False, changing nothing, when a report names an id it must not (see Validate).
    bool OnPlanesChanged(std::span<const PlaneData> added, std::span<const PlaneData> updated,
                         std::span<const TrackableId> removed, std::string& error);
    bool Validate(std::span<const PlaneData> added, std::span<const PlaneData> updated,
                  std::span<const TrackableId> removed, std::string& error) const;
    bool Knows(TrackableId id) const;
    const Entry* Find(TrackableId id) const;
    ArPlane& CreatePlane(const PlaneData& data);
    // Anchors on a removed plane keep their world pose, since capture objects hang from them and
    // must outlive a plane the host took away: they move to the plane that merged it away, if
    // that one is still tracked, else to the session origin.
    void MoveAnchorsOff(ArPlane& plane, std::span<ArPlane* const> removed);
    // The tracked plane that merged `plane` away, through planes removed in the same report;
    // nullptr when there is none.
    ArPlane* Successor(const ArPlane& plane, std::span<ArPlane* const> removed) const;
    void DestroyPlane(ArPlane& plane);

    std::vector<Entry> planes_;
    // Reported while detection was off and not made.
    std::set<TrackableId> untracked_;
};

}  // namespace orrin::ar
