#pragma once

#include "actors/TandorComponent.h"
#include "platform/scene/ComponentType.h"

namespace orrin {

// What the AR controller asks of the depth-sensor corner step: taking back the last wall it
// confirmed, when that is what the user undoes.
class LidarCornerStep : public TandorComponent {
    ORRIN_COMPONENT_TYPE(LidarCornerStep)

public:
    virtual void UndoLastConfirmedWall() = 0;
};

}  // namespace orrin
