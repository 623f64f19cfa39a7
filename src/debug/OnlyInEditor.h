#pragma once

#include "platform/scene/Component.h"

namespace orrin {

// Marks an object that only a scene editor wants. The library always runs as a built
// application, so when started it switches its object off.
class OnlyInEditor : public platform::Component {
    ORRIN_COMPONENT_TYPE(OnlyInEditor)

protected:
    void Start() override;
};

}  // namespace orrin
