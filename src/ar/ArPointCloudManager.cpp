/*
 * Keeps one heap-allocated cloud per id and reports each delivery as either an addition or an
 * update. A known id has its points replaced in place, so pointers from trackables() and
 * GetPointCloud see the new positions.
 */
#include "ar/ArPointCloudManager.h"

namespace orrin::ar {

std::vector<const ArPointCloud*> ArPointCloudManager::trackables() const {
    std::vector<const ArPointCloud*> clouds;
    clouds.reserve(clouds_.size());
    for (const auto& cloud : clouds_) {
        clouds.push_back(cloud.get());
    }
    return clouds;
}

const ArPointCloud* ArPointCloudManager::GetPointCloud(TrackableId id) const {
    return Find(id);
}

ArPointCloud* ArPointCloudManager::Find(TrackableId id) const {
    for (const auto& cloud : clouds_) {
        if (cloud->trackableId == id) {
            return cloud.get();
        }
    }
    return nullptr;
}

void ArPointCloudManager::OnPointCloud(TrackableId id, std::span<const platform::Vec3> positions) {
    if (!isActiveAndEnabled()) {
        return;
    }
    PointCloudsChangedArgs args;
    ArPointCloud* cloud = Find(id);
    if (cloud == nullptr) {
        clouds_.push_back(std::make_unique<ArPointCloud>());
        cloud = clouds_.back().get();
        cloud->trackableId = id;
        args.added.push_back(cloud);
    } else {
        args.updated.push_back(cloud);
    }
    // Filled before the raise, so listeners already read the new points through the pointers in
    // args.
    cloud->positions.assign(positions.begin(), positions.end());
    pointCloudsChanged.Raise(args);
}

}  // namespace orrin::ar
