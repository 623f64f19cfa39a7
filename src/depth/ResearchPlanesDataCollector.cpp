/*
 * Returns a new empty list on each call, never an error.
 */
#include "depth/ResearchPlanesDataCollector.h"

namespace orrin {

std::vector<DataCollectionPlane> ResearchPlanesDataCollector::GetDataCollectionPlanes() const {
    return {};
}

}  // namespace orrin
