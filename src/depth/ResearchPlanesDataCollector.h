#pragma once

#include <vector>

#include "bridge/DataCollectionPlane.h"
#include "capture/PlaneCollector.h"

namespace orrin {

// The tracked planes that go into the room result. So far: none.
class ResearchPlanesDataCollector : public PlaneCollector {
public:
    std::vector<DataCollectionPlane> GetDataCollectionPlanes() const override;
};

}  // namespace orrin
