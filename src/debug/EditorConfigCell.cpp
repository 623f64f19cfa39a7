#include "debug/EditorConfigCell.h"

#include "platform/scene/SceneObject.h"

namespace orrin {

const std::string& EditorConfigCell::InputText() const {
    static const std::string kNoInput;
    return ConfigField ? ConfigField->text() : kNoInput;
}

void EditorConfigCell::Show(const ConfigFieldInfo& field, const std::string& value) {
    Field = field;
    HasChanged = false;
    gameObject().SetName(std::string(kCellPrefix) + field.path());
    if (ConfigLabel) {
        ConfigLabel->gameObject().SetName(std::string(kLabelPrefix) + field.path());
        ConfigLabel->SetText(field.name());
    }
    if (ConfigField) {
        ConfigField->gameObject().SetName(std::string(kInputPrefix) + field.path());
        // Filled in by the editor, not edited by the user.
        ConfigField->SetTextWithoutNotify(value);
    }
}

}  // namespace orrin
