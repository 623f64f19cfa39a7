/*
 * Turns pointer drags into vertical moves of one rect transform, kept in its home column and never
 * lifted above its home height. Awake records the home place; OnBeginDrag then sets the pointer
 * and height baselines that OnDrag and OnEndDrag measure from, so it has to come first. The owner
 * gets the net distance through EndDragCallback and can call RestoreToOriginalPosition, whose
 * glide is killed by the next drag.
 */
#include "ui/DraggablePanel.h"

#include <algorithm>
#include <cmath>

#include "bridge/AnimationUtils.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace orrin {

void DraggablePanel::Awake() {
    TandorComponent::Awake();
    panelTransform = gameObject().GetComponent<platform::RectTransform>();
    if (HasPanel()) {
        originalPanelPosition = panelTransform->WorldPositionInPixels();
    }
}

bool DraggablePanel::HasPanel() {
    if (panelTransform) {
        return true;
    }
    player().LogError("DraggablePanel on " + name() + " has no RectTransform on its object");
    return false;
}

void DraggablePanel::OnBeginDrag(const platform::PointerEventData& event) {
    if (!HasPanel()) {
        return;
    }
    restoreTween.Kill();  // the finger takes over from a glide still under way
    lastMousePosition = event.position;
    const platform::Vec2 current = panelTransform->WorldPositionInPixels();
    // A panel made off screen learns its home place from where it is when first dragged.
    if (originalPanelPosition.y < 0.0f) {
        originalPanelPosition = current;
    }
    yAtDragStart = current.y;
}

void DraggablePanel::OnDrag(const platform::PointerEventData& event) {
    if (!HasPanel()) {
        return;
    }
    const float dy = event.position.y - lastMousePosition.y;
    const float y = panelTransform->WorldPositionInPixels().y + dy;
    // Larger y is higher on the screen, so min caps the panel at home: with home at 800, a panel
    // at 790 and a pointer rise of 30, 820 becomes 800.
    panelTransform->SetWorldPositionInPixels(
        {originalPanelPosition.x, std::min(originalPanelPosition.y, y)});
    lastMousePosition = event.position;
}

void DraggablePanel::OnEndDrag(const platform::PointerEventData&) {
    if (!HasPanel() || !EndDragCallback) {
        return;
    }
    // Net distance, not path length: 200 px down and 50 back up reports 150.
    EndDragCallback(std::fabs(yAtDragStart - panelTransform->WorldPositionInPixels().y));
}

void DraggablePanel::RestoreToOriginalPosition() {
    if (!HasPanel()) {
        return;
    }
    restoreTween.Kill();
    restoreTween = platform::Tweens::PixelPositionY(*panelTransform, originalPanelPosition.y,
                                                    AnimationUtils::ANIMATION_MEDIUM_DURATION);
}

}  // namespace orrin
