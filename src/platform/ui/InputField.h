#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace orrin::platform {

// A one-line text input of the interface. It shows its text through the Text beside it (the
// element's visible text) and tells its handlers when the user has changed it; code that sets
// the text itself (SetTextWithoutNotify) raises nothing, as a field filled in by its owner
// should not look edited.
class InputField : public Component {
    ORRIN_COMPONENT_TYPE(InputField)

public:
    enum class TypeResult {
        Typed,            // the text is the new one and the handlers ran
        Inactive,         // the field is destroyed, disabled or its object inactive
        NotInteractable,  // the field, or a canvas group above it, takes no input
    };

    // Called with the new text after each edit by the user.
    UiEvent<const std::string&> onValueChanged;

    const std::string& text() const { return text_; }
    void SetTextWithoutNotify(std::string_view value);

    // Where the text shows; without one the field keeps its text unseen.
    void SetTextComponent(Text* value) { textComponent_ = value; }

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool IsInteractable() const;

    // The user's edit: the whole text replaced by `value`. The handlers may destroy the field.
    TypeResult Type(std::string_view value);

private:
    void Show();

    std::string text_;
    Ref<Text> textComponent_;
    bool interactable_ = true;
};

}  // namespace orrin::platform
