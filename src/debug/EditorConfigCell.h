#pragma once

#include <optional>
#include <string>

#include "actors/TandorComponent.h"
#include "debug/ConfigFieldInfo.h"
#include "platform/scene/Ref.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace orrin {

// One row of the configuration editor: a field's name and an input with its value. Its objects
// take the field's path in their names, so a tool can reach the input by name: the input
// "ConfigField." + path, the label "ConfigLabel." + path, the row "ConfigCell." + path.
class EditorConfigCell : public TandorComponent {
    ORRIN_COMPONENT_TYPE(EditorConfigCell)

public:
    static constexpr std::string_view kInputPrefix = "ConfigField.";
    static constexpr std::string_view kLabelPrefix = "ConfigLabel.";
    static constexpr std::string_view kCellPrefix = "ConfigCell.";

    // Set with the template.
    platform::Ref<platform::Text> ConfigLabel;
    platform::Ref<platform::InputField> ConfigField;

    // The field this row edits; none until SetField.
    std::optional<ConfigFieldInfo> Field;
    // The user has edited the input since SetField.
    bool HasChanged = false;

    // Shows `field` with its current value in `record`; not edited yet.
    template <class Record>
    void SetField(const ConfigFieldInfo& field, const Record& record) {
        Show(field, field.ReadText(record));
    }

    // Bound to the input's change event.
    void OnValueChanged() { HasChanged = true; }

    // The input's text; empty without an input.
    const std::string& InputText() const;

private:
    void Show(const ConfigFieldInfo& field, const std::string& value);
};

}  // namespace orrin
