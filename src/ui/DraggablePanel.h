#pragma once

#include <functional>

#include "actors/TandorComponent.h"
#include "platform/input/PointerEventData.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace orrin {

// A panel the user drags downwards from its home place (never above it); the owner learns how
// far it went when the drag ends. Drags reach it through platform::DragEvents. Positions are
// the pivot's world position on the screen, in pixels (RectTransform::WorldPositionInPixels).
class DraggablePanel : public TandorComponent, public platform::IDragHandler {
public:
    // Set by the owner: called at the end of each drag with how far, in pixels, the panel
    // moved vertically since the drag began.
    std::function<void(float)> EndDragCallback;

    void OnBeginDrag(const platform::PointerEventData& event) override;
    void OnDrag(const platform::PointerEventData& event) override;
    void OnEndDrag(const platform::PointerEventData& event) override;

    // Glides back to the height of its home place.
    void RestoreToOriginalPosition();

    platform::Vec2 originalPosition() const { return originalPanelPosition; }

protected:
    void Awake() override;

private:
    bool HasPanel();

    platform::Ref<platform::RectTransform> panelTransform;
    platform::Vec2 lastMousePosition;
    platform::Vec2 originalPanelPosition;
    float yAtDragStart = 0.0f;
    platform::Tween restoreTween;
};

}  // namespace orrin
