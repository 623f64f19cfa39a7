#pragma once

#include "platform/scene/Component.h"

namespace orrin {

// Switches its object off while a scene editor runs the scene. The library always runs as a
// built application, so it does nothing.
class DisableInEditor : public platform::Component {
    ORRIN_COMPONENT_TYPE(DisableInEditor)
};

}  // namespace orrin
