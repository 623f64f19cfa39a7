/*
 * Runs a button's click handlers once its activity and input checks pass.
 */
#include "platform/ui/Button.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace orrin::platform {

bool Button::IsInteractable() const {
    return interactable_ && CanvasGroup::IsInteractable(gameObject());
}

Button::PressResult Button::Press() {
    if (!isActiveAndEnabled()) {
        return PressResult::Inactive;
    }
    if (!IsInteractable()) {
        return PressResult::NotInteractable;
    }
    // No member is read after this call, since a handler may destroy the button.
    onClick.Invoke();
    return PressResult::Pressed;
}

}  // namespace orrin::platform
