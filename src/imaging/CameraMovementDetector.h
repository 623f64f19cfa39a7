#pragma once

#include "platform/scene/Component.h"

namespace orrin {

// Whether the user holds the camera still. So far: never known to be still.
class CameraMovementDetector : public platform::Component {
public:
    bool IsStill = false;
};

}  // namespace orrin
