#include "debug/ConfigEditor.h"

#include <optional>
#include <vector>

#include "bridge/ConfigManager.h"
#include "debug/ConfigFieldTables.h"
#include "platform/json/JsonReader.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace orrin {

void ConfigEditor::Awake() {
    TandorComponent::Awake();
    Config = ConfigManager::Current();
    listFields.clear();
    for (const ConfigFieldInfo& field : ConfigFieldTables::ForArCaptureConfig()) {
        if (field.type() != ConfigFieldInfo::Type::Other) {
            listFields.push_back(field);
        }
    }
    listAiFields = ConfigFieldTables::ForAiConfig();
    UpdateUi();
}

void ConfigEditor::UpdateUi() {
    if (!Content) {
        player().LogError("ConfigEditor: no content is set for the rows");
        return;
    }
    // A snapshot: destroying changes the children.
    std::vector<platform::SceneObject*> rows;
    for (platform::Transform* child : Content->transform().children()) {
        if (child->gameObject().activeSelf()) {
            rows.push_back(&child->gameObject());
        }
    }
    for (platform::SceneObject* row : rows) {
        row->Destroy();
    }
    listCells.clear();
    for (const ConfigFieldInfo& field : listFields) {
        AddFieldCell(field, *Config);
    }
    for (const ConfigFieldInfo& field : listAiFields) {
        AddFieldCell(field, Config->AiConfig);
    }
}

EditorConfigCell* ConfigEditor::MakeCell() {
    if (!Content) {
        return nullptr;
    }
    platform::SceneObject* copy = InstantiateUiObject(CellTemplate, *Content);
    EditorConfigCell* cell = copy != nullptr ? copy->GetComponent<EditorConfigCell>() : nullptr;
    if (cell == nullptr) {
        player().LogError("ConfigEditor: the row template \"" + CellTemplate +
                          "\" makes no configuration row");
        if (copy != nullptr) {
            copy->Destroy();
        }
        return nullptr;
    }
    copy->SetActive(true);
    if (auto* rect = copy->GetComponent<platform::RectTransform>()) {
        rect->SetAnchoredPosition(
            {0.0f, -CellHeight * (static_cast<float>(listCells.size()) + 0.5f)});
    }
    listCells.emplace_back(cell);
    return cell;
}

void ConfigEditor::AddFieldCell(const ConfigFieldInfo& field, const ArCaptureConfig& record) {
    if (EditorConfigCell* cell = MakeCell()) {
        cell->SetField(field, record);
    }
}

void ConfigEditor::AddFieldCell(const ConfigFieldInfo& field, const AiConfig& record) {
    if (EditorConfigCell* cell = MakeCell()) {
        cell->SetField(field, record);
    }
}

bool ConfigEditor::Save(const EditorConfigCell& cell) {
    const ConfigFieldInfo& field = *cell.Field;
    if (field.type() == ConfigFieldInfo::Type::Other) {
        return true;
    }
    const std::string& text = cell.InputText();
    const std::optional<ConfigFieldInfo::Value> value = ConfigFieldInfo::Parse(field.type(), text);
    if (!value) {
        // A debug tool says why. The typed text goes in quoted, escaped and cut short: one
        // line, whatever was typed.
        std::string line = "ConfigEditor: ";
        platform::JsonReader::AppendQuotedKey(line, text);
        line += " is not a ";
        line += ConfigFieldInfo::TypeName(field.type());
        line += " for " + field.path() + "; the save stops there";
        player().LogError(line);
        return false;
    }
    if (field.IsFieldOf<ArCaptureConfig>()) {
        field.Write(*Config, *value);
    } else {
        field.Write(Config->AiConfig, *value);
    }
    return true;
}

void ConfigEditor::OnSaveClick() {
    if (Config) {
        for (const platform::Ref<EditorConfigCell>& ref : listCells) {
            const EditorConfigCell* cell = ref.get();
            if (cell == nullptr || !cell->HasChanged || !cell->Field) {
                continue;
            }
            if (!Save(*cell)) {
                return;
            }
        }
    }
    Hide();
}

void ConfigEditor::Hide() {
    gameObject().SetActive(false);
}

}  // namespace orrin
