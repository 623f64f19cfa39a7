#pragma once

#include <cstdint>

#include "platform/math/Vec3.h"
#include "platform/runtime/Task.h"
#include "platform/scene/Component.h"

namespace orrin {

// Whether the user holds the camera still: the change of the camera's rotation, summed over
// fixed sampling periods, must stay below a limit.
class CameraMovementDetector : public platform::Component {
    ORRIN_COMPONENT_TYPE(CameraMovementDetector)

public:
    float TimeIntervalForSamples = 2.0f;           // seconds
    float MaxRotationToBeConsideredStill = 10.0f;  // degrees
    float DisabledDuration = 10.0f;                // seconds

    float TotalMovementOverPeriod = 0.0f;  // degrees
    // The last complete period was still.
    bool IsStill = false;

    // Switches the detector off for DisabledDuration seconds; it comes back with IsStill false
    // until its next full period. A second call restarts the pause.
    void DisableForAWhile();

protected:
    void Update() override;

private:
    platform::Task ReenableLater(uint64_t pause);

    platform::Vec3 lastRotation;
    float currentSampleDuration = 0.0f;
    // Counts the pauses, so that only the latest one ends the pause.
    uint64_t pauses = 0;
};

}  // namespace orrin
