#pragma once

#include "actors/TandorActor.h"

namespace orrin {

// A marker for one edge point the recogniser found: it lies flat and pops in when it starts,
// after a random pause of up to a second, so a cloud of them appears as a shimmer.
class DetectedEdgeActor : public TandorActor {
    ORRIN_COMPONENT_TYPE(DetectedEdgeActor)

public:
    static constexpr float POP_IN_DURATION = 0.15f;  // seconds
    static constexpr float MAX_POP_IN_DELAY = 1.0f;  // seconds

protected:
    void Start() override;
};

}  // namespace orrin
