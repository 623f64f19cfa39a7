#pragma once

#include "platform/scene/Component.h"

namespace orrin {

// Marks the sensor capture scene. The host's camera streams landscape frames, so the screen is
// fixed to landscape with the device turned to the left.
class SensorCaptureScene : public platform::Component {
protected:
    void Awake() override;
};

}  // namespace orrin
