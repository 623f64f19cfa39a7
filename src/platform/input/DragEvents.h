#pragma once

#include <vector>

#include "platform/input/PointerEventData.h"
#include "platform/scene/Ref.h"

namespace orrin::platform {

class SceneObject;

// Delivers drags to the drag handlers of one object, the way the pointer would: it remembers
// where each drag began and where its last event was, so every handler gets the press position
// and the movement since the previous event.
class DragEvents {
public:
    // Calls every enabled IDragHandler component of the (active) target, in component order.
    // Returns how many handlers were called (0 for an inactive object or one without handlers).
    // A Drag or End without a Begin on that object, or a position that is not a finite number,
    // writes one error line, changes nothing and returns -1.
    static int Send(SceneObject& target, DragPhase phase, Vec2 position);
    // Whether a drag on the object has begun and not yet ended.
    static bool IsDragging(const SceneObject& target);
};

// What DragEvents keeps, one per player: the drags under way.
struct DragEventsState {
    struct Drag {
        Ref<SceneObject> target;
        Vec2 pressPosition;
        Vec2 lastPosition;
    };
    std::vector<Drag> drags;
};

}  // namespace orrin::platform
