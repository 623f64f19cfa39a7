#pragma once

#include "actors/TandorComponent.h"
#include "platform/scene/ComponentType.h"

namespace orrin {

// What the AR controller and the state machine ask of the corner step: whether the loop can
// be closed (each frame), its start and end, and the host's closed help.
class CornerStep : public TandorComponent {
    ORRIN_COMPONENT_TYPE(CornerStep)

public:
    virtual void Init() = 0;
    virtual void Disable() = 0;
    virtual void CanCloseRoom(bool canCloseRoom) = 0;
    virtual void HideFirstUsePopup() = 0;
};

}  // namespace orrin
