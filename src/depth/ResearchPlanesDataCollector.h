#pragma once

#include <utility>
#include <vector>

#include "ar/ArEvent.h"
#include "ar/ArPlaneManager.h"
#include "ar/ArTypes.h"
#include "bridge/DataCollectionPlane.h"
#include "capture/PlaneCollector.h"
#include "platform/scene/Ref.h"

namespace orrin {

class ArManager;

namespace ar {
class ArPlane;
}

// Keeps every plane the AR framework tracks while the capture runs, so the room result can hand
// the host the raw plane data at the end (only with the depth-sensor prototype on; otherwise it
// switches itself off at the first plane change).
class ResearchPlanesDataCollector final : public PlaneCollector {
public:
    // Set with the scene: the source of the planes, and the controller that knows the floor.
    platform::Ref<ar::ArPlaneManager> PlaneManager;
    platform::Ref<orrin::ArManager> ArManager;

    // The planes tracked now, in the order they were first seen, without those merged into
    // another one; the floor is marked.
    std::vector<DataCollectionPlane> GetDataCollectionPlanes() const override;

    // One plane's record. The host reads these planes in a right-handed world, so the position
    // has z negated and the rotation is the same turn seen there (see the implementation).
    static DataCollectionPlane MakeDataCollectionPlane(const ar::ArPlane& plane);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPlanesChanged(const ar::PlanesChangedArgs& args);
    void Put(ar::ArPlane& plane);

    // Insertion order, as a map of the planes by identifier that keeps the order they came in.
    std::vector<std::pair<ar::TrackableId, platform::Ref<ar::ArPlane>>> mapPlanes;
    ar::ArEvent<ar::PlanesChangedArgs>::Token subscription_ = 0;
    bool unwired_ = false;
};

}  // namespace orrin
