#pragma once

#include <memory>
#include <string>
#include <vector>

#include "actors/TandorComponent.h"
#include "bridge/ArCaptureConfig.h"
#include "debug/ConfigFieldInfo.h"
#include "debug/EditorConfigCell.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"

namespace orrin {

// An on-device editor of the running configuration: one row per value, saved straight into the
// configuration in force (the one every controller reads), never into the stored asset.
class ConfigEditor : public TandorComponent {
    ORRIN_COMPONENT_TYPE(ConfigEditor)

public:
    // Set with the scene: the list the rows go under, the row template, and the height of a row
    // (rows are laid out downwards from the list's top).
    platform::Ref<platform::RectTransform> Content;
    std::string CellTemplate;
    float CellHeight = 48.0f;

    // The configuration being edited: the active one, taken when created.
    std::shared_ptr<ArCaptureConfig> Config;
    // The editable fields of ArCaptureConfig (flags, integers, numbers, texts), then every field
    // of AiConfig.
    std::vector<ConfigFieldInfo> listFields;
    std::vector<ConfigFieldInfo> listAiFields;
    std::vector<platform::Ref<EditorConfigCell>> listCells;

    // The rows again, from the configuration's current values.
    void UpdateUi();
    void AddFieldCell(const ConfigFieldInfo& field, const ArCaptureConfig& record);
    void AddFieldCell(const ConfigFieldInfo& field, const AiConfig& record);
    // Writes every edited row into the configuration, in row order, then hides the editor. A row
    // whose text does not read as its field's type stops the save there, with one error line:
    // the rows before it are written, the rest are not, and the editor stays open.
    void OnSaveClick();
    void Hide();

protected:
    void Awake() override;

private:
    EditorConfigCell* MakeCell();
    // False when the save has to stop at this row.
    bool Save(const EditorConfigCell& cell);
};

}  // namespace orrin
