#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/UiEvent.h"

namespace orrin::platform {

// A control that runs its click handlers when pressed, the way a tap on it would.
class Button : public Component {
    ORRIN_COMPONENT_TYPE(Button)

public:
    enum class PressResult {
        Pressed,          // the handlers ran
        Inactive,         // the button is destroyed, disabled or its object inactive
        NotInteractable,  // the button, or a canvas group above it, takes no input
    };

    // The handlers, called in the order they were added.
    UiEvent<> onClick;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    // Interactable itself and through every canvas group up the chain.
    bool IsInteractable() const;

    // Handlers may destroy the button (or anything else) while they run; every handler that was
    // listening when the press began still runs once.
    PressResult Press();

private:
    bool interactable_ = true;
};

}  // namespace orrin::platform
