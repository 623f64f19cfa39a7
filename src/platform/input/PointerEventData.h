#pragma once

#include "platform/math/Vec2.h"

namespace orrin::platform {

// One pointer event of a drag, in screen pixels from the lower-left corner.
struct PointerEventData {
    Vec2 position;       // where the pointer is now
    Vec2 delta;          // how far it moved since the previous event of the same drag
    Vec2 pressPosition;  // where the drag began
};

enum class DragPhase { Begin, Drag, End };

// Implemented by components that follow drags on their object.
class IDragHandler {
public:
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
    virtual void OnDrag(const PointerEventData& event) = 0;
    virtual void OnEndDrag(const PointerEventData& event) = 0;

protected:
    ~IDragHandler() = default;
};

}  // namespace orrin::platform
