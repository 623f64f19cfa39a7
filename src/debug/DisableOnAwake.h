#pragma once

#include "platform/scene/Component.h"

namespace orrin {

// Switches its object off when created, so an object can be laid out active and start hidden.
class DisableOnAwake : public platform::Component {
    ORRIN_COMPONENT_TYPE(DisableOnAwake)

protected:
    void Awake() override;
};

}  // namespace orrin
