#include "depth/ResearchPlanesDataCollector.h"

#include <algorithm>
#include <string>

#include "ar/ArNames.h"
#include "ar/ArPlane.h"
#include "bridge/AiConfig.h"
#include "capture/ArManager.h"
#include "capture/WiringCheck.h"
#include "platform/math/Quat.h"
#include "platform/scene/SceneObject.h"

namespace orrin {

void ResearchPlanesDataCollector::Awake() {
    PlaneCollector::Awake();
    unwired_ = !WiringCheck("ResearchPlanesDataCollector")
                    .Require(PlaneManager, "PlaneManager")
                    .Require(ArManager, "ArManager")
                    .Report(player());
    if (unwired_) {
        return;
    }
    subscription_ =
        PlaneManager->planesChanged.Subscribe([self = platform::Ref<ResearchPlanesDataCollector>(
                                                   this)](const ar::PlanesChangedArgs& args) {
            if (ResearchPlanesDataCollector* live = self.get()) {
                live->OnPlanesChanged(args);
            }
        });
}

void ResearchPlanesDataCollector::OnDestroy() {
    if (ar::ArPlaneManager* manager = PlaneManager.get()) {
        manager->planesChanged.Unsubscribe(subscription_);
    }
    subscription_ = 0;
}

void ResearchPlanesDataCollector::OnPlanesChanged(const ar::PlanesChangedArgs& args) {
    if (!enabled()) {
        return;
    }
    if (!GetAiConfig().IsLidarPrototypeEnabled) {
        // Without the prototype nobody asks for the planes: stop following them.
        SetEnabled(false);
        return;
    }
    for (ar::ArPlane* plane : args.added) {
        Put(*plane);
    }
    for (const ar::ArPlane* plane : args.removed) {
        std::erase_if(mapPlanes,
                      [id = plane->trackableId()](const auto& entry) { return entry.first == id; });
    }
    for (ar::ArPlane* plane : args.updated) {
        Put(*plane);
    }
}

// Replaces the entry of the plane's identifier in place, or adds it at the end.
void ResearchPlanesDataCollector::Put(ar::ArPlane& plane) {
    const ar::TrackableId id = plane.trackableId();
    const auto known = std::find_if(mapPlanes.begin(), mapPlanes.end(),
                                    [id](const auto& entry) { return entry.first == id; });
    if (known != mapPlanes.end()) {
        known->second = &plane;
    } else {
        mapPlanes.emplace_back(id, &plane);
    }
}

std::vector<DataCollectionPlane> ResearchPlanesDataCollector::GetDataCollectionPlanes() const {
    std::vector<DataCollectionPlane> planes;
    const ar::ArPlane* floor = ArManager ? ArManager->PrimaryPlane.get() : nullptr;
    const ar::TrackableId floorId = floor != nullptr ? floor->trackableId() : ar::TrackableId{};
    for (const auto& [id, reference] : mapPlanes) {
        // A plane the framework has dropped without telling reads as none.
        const ar::ArPlane* plane = reference.get();
        if (plane == nullptr || plane->subsumedBy() != nullptr) {
            continue;
        }
        DataCollectionPlane record = MakeDataCollectionPlane(*plane);
        record.IsFloorPlane = !floorId.IsNone() && id == floorId;
        planes.push_back(std::move(record));
    }
    return planes;
}

DataCollectionPlane ResearchPlanesDataCollector::MakeDataCollectionPlane(const ar::ArPlane& plane) {
    DataCollectionPlane record;
    const platform::Vec3 center = plane.center();
    record.Position = {center.x, center.y, -center.z};
    // Negating the third row of the rotation matrix mirrors the world's z; the mirrored matrix
    // is no rotation, so the record carries the rotation of the right-handed world that the
    // z-negated position lives in: the mirror applied on both sides, S·R·S with S = diag(1, 1,
    // -1). It keeps the plane's x axis and normal exactly as the mirrored matrix has them and
    // turns its local z round, as a right-handed frame must. As a quaternion that is
    // (-x, -y, z, w), the conversion a right-handed host applies to every pose.
    const platform::Quat rotation = plane.transform().rotation();
    record.Rotation = {-rotation.x, -rotation.y, rotation.z, rotation.w};
    record.Extents = plane.extents();
    record.Classification = std::string(ar::ArNames::Of(plane.classification()));
    record.PlaneAlignment = std::string(ar::ArNames::Of(plane.alignment()));
    return record;
}

}  // namespace orrin
