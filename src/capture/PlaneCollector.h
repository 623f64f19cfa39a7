#pragma once

#include <vector>

#include "actors/TandorComponent.h"
#include "bridge/DataCollectionPlane.h"
#include "platform/scene/ComponentType.h"

namespace orrin {

// What the state machine asks of the tracked-plane collector: the planes that go into the
// room result.
class PlaneCollector : public TandorComponent {
    ORRIN_COMPONENT_TYPE(PlaneCollector)

public:
    virtual std::vector<DataCollectionPlane> GetDataCollectionPlanes() const = 0;
};

}  // namespace orrin
