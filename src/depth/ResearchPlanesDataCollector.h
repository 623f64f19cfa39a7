#pragma once

#include <vector>

#include "actors/TandorComponent.h"
#include "bridge/DataCollectionPlane.h"

namespace orrin {

// The tracked planes that go into the room result. So far: none.
class ResearchPlanesDataCollector : public TandorComponent {
public:
    std::vector<DataCollectionPlane> GetDataCollectionPlanes() const;
};

}  // namespace orrin
