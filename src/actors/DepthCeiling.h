#pragma once

#include "actors/TandorComponent.h"
#include "platform/scene/ComponentType.h"

namespace orrin {

// The ceiling the depth sensor found, which new walls take as their height.
class DepthCeiling : public TandorComponent {
    ORRIN_COMPONENT_TYPE(DepthCeiling)

public:
    // Metres above the floor; 0 without a ceiling.
    virtual float GetCeilingHeight() const = 0;
};

}  // namespace orrin
