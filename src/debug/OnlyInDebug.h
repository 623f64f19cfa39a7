#pragma once

#include "platform/scene/Component.h"

namespace orrin {

// Keeps its object only in development builds: when started, it switches the object off in
// any other build.
class OnlyInDebug : public platform::Component {
    ORRIN_COMPONENT_TYPE(OnlyInDebug)

protected:
    void Start() override;
};

}  // namespace orrin
