#pragma once

#include <memory>
#include <span>
#include <vector>

#include "ar/ArEvent.h"
#include "ar/ArTypes.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"

namespace orrin::ar {

// The feature points of one cloud, world positions.
struct ArPointCloud {
    TrackableId trackableId;
    std::vector<platform::Vec3> positions;
};

// One change of the clouds. The pointers are valid during the raise. The host reports clouds
// as they are and never removes one, so `removed` stays empty; a cloud that lost its points is
// updated with no positions.
struct PointCloudsChangedArgs {
    std::vector<const ArPointCloud*> added;
    std::vector<const ArPointCloud*> updated;
    std::vector<const ArPointCloud*> removed;
};

// The feature-point clouds of the session, each the host's latest points under its id.
// While disabled (or inactive) it takes no points.
class ArPointCloudManager : public platform::Component {
    ORRIN_COMPONENT_TYPE(ArPointCloudManager)

public:
    ArEvent<PointCloudsChangedArgs> pointCloudsChanged;

    // In the order the clouds first arrived.
    std::vector<const ArPointCloud*> trackables() const;
    const ArPointCloud* GetPointCloud(TrackableId id) const;

private:
    friend class ArFeed;
    void OnPointCloud(TrackableId id, std::span<const platform::Vec3> positions);
    ArPointCloud* Find(TrackableId id) const;

    // Pointers to the clouds are handed out, so each lives at a fixed place.
    std::vector<std::unique_ptr<ArPointCloud>> clouds_;
};

}  // namespace orrin::ar
