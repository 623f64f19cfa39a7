#include "platform/ui/InputField.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace orrin::platform {

void InputField::SetTextWithoutNotify(std::string_view value) {
    text_.assign(value);
    Show();
}

bool InputField::IsInteractable() const {
    return interactable_ && CanvasGroup::IsInteractable(gameObject());
}

InputField::TypeResult InputField::Type(std::string_view value) {
    if (!isActiveAndEnabled()) {
        return TypeResult::Inactive;
    }
    if (!IsInteractable()) {
        return TypeResult::NotInteractable;
    }
    text_.assign(value);
    Show();
    // A copy: a handler may destroy the field, and its text with it.
    const std::string typed = text_;
    onValueChanged.Invoke(typed);
    return TypeResult::Typed;
}

void InputField::Show() {
    if (Text* shown = textComponent_.get()) {
        shown->SetText(std::string_view(text_));
    }
}

}  // namespace orrin::platform
