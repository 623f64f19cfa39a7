#include "scenes/DebugConsoleLayout.h"

#include <cstddef>
#include <string>

#include "debug/ConfigEditor.h"
#include "debug/ConfigFieldInfo.h"
#include "debug/ConfigFieldTables.h"
#include "debug/DebugConsole.h"
#include "debug/EditorConfigCell.h"
#include "debug/OnlyInDebug.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneBasics.h"

namespace orrin {

using platform::Scene;
using platform::SceneObject;

namespace {

constexpr platform::Color kDebugPanelColor{0.05f, 0.05f, 0.08f, 0.9f};
// Opaque: the console's text would show through the rows.
constexpr platform::Color kDebugEditorColor{0.05f, 0.05f, 0.08f, 1.0f};
constexpr platform::Color kDebugButtonColor{0.25f, 0.25f, 0.3f, 0.95f};
constexpr platform::Color kDebugInputColor{0.92f, 0.92f, 0.92f, 1.0f};
constexpr float kDebugFontSize = 24.0f;
constexpr float kEditorRowHeight = 48.0f;

platform::Text& DebugText(SceneObject& object, const char* text, platform::Color color) {
    auto& label = object.AddComponent<platform::Text>();
    label.SetText(text);
    label.SetFontSize(kDebugFontSize);
    label.SetColor(color);
    return label;
}

SceneObject& DebugLabel(Scene& scene, const char* name, SceneObject& parent, platform::Vec2 anchor,
                        platform::Vec2 size, platform::Text*& text) {
    SceneObject& object = SceneBasics::AddUiObject(scene, name, parent);
    SceneBasics::Place(object, anchor, size);
    text = &DebugText(object, "", platform::Color::white());
    return object;
}

// A plain rectangle with its label on it; the label is the button's text in the interface list.
platform::Button& DebugButtonObject(Scene& scene, const char* name, SceneObject& parent,
                                    platform::Vec2 anchor, platform::Vec2 size, const char* label) {
    SceneObject& object = SceneBasics::AddUiObject(scene, name, parent);
    SceneBasics::Place(object, anchor, size);
    object.AddComponent<platform::Image>().SetColor(kDebugButtonColor);
    DebugText(object, label, platform::Color::white())
        .SetAlignment(platform::TextAlignment::Center);
    return object.AddComponent<platform::Button>();
}

template <class T, class F>
void OnDebugClick(platform::Button& button, T& target, F action) {
    button.onClick.AddListener([ref = platform::Ref<T>(&target), action] {
        if (ref) {
            action(*ref);
        }
    });
}

template <class T, class F>
void DebugButton(Scene& scene, const char* name, SceneObject& parent, platform::Vec2 anchor,
                 platform::Vec2 size, const char* label, T& target, F action) {
    OnDebugClick(DebugButtonObject(scene, name, parent, anchor, size, label), target, action);
}

void Stretch(SceneObject& object, platform::Vec2 min, platform::Vec2 max) {
    auto* rect = object.GetComponent<platform::RectTransform>();
    rect->SetAnchors(min, max);
    rect->SetSizeDelta({0.0f, 0.0f});
}

}  // namespace

void DebugConsoleLayout::RegisterTemplates(platform::Player& player) {
    player.RegisterTemplate(std::string(kCellTemplate), &BuildCell);
}

// A row: the field's name on the left half, its value in an input on the right half. The
// editor names the row's objects after the field.
SceneObject& DebugConsoleLayout::BuildCell(Scene& scene, platform::Transform* parent) {
    SceneObject& root = scene.CreateObject(std::string(kCellTemplate), parent);
    auto& rect = root.AddComponent<platform::RectTransform>();
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, kEditorRowHeight - 4.0f});
    auto& cell = root.AddComponent<EditorConfigCell>();

    SceneObject& label = scene.CreateObject("ConfigLabel", &root.transform());
    label.AddComponent<platform::RectTransform>();
    Stretch(label, {0.0f, 0.0f}, {0.5f, 1.0f});
    cell.ConfigLabel = &DebugText(label, "", platform::Color::white());

    SceneObject& input = scene.CreateObject("ConfigField", &root.transform());
    input.AddComponent<platform::RectTransform>();
    Stretch(input, {0.5f, 0.0f}, {1.0f, 1.0f});
    input.AddComponent<platform::Image>().SetColor(kDebugInputColor);
    auto& field = input.AddComponent<platform::InputField>();
    field.SetTextComponent(&DebugText(input, "", platform::Color::black()));
    cell.ConfigField = &field;
    field.onValueChanged.AddListener(
        [ref = platform::Ref<EditorConfigCell>(&cell)](const std::string&) {
            if (ref) {
                ref->OnValueChanged();
            }
        });
    return root;
}

// Built after the capture's own interface, so the tools lie over it, and before the exit
// controls, whose dialog stays on top of everything.
void DebugConsoleLayout::Build(Scene& scene, SceneObject& canvas) {
    SceneObject& root = SceneBasics::AddUiObject(scene, "DebugConsoleRoot", canvas);
    Stretch(root, {0.0f, 0.0f}, {1.0f, 1.0f});
    root.AddComponent<OnlyInDebug>();
    // On the left edge between the plan and the console, clear of the step buttons; made first,
    // so that the open editor lies over it.
    platform::Button& toggle = DebugButtonObject(scene, "DebugConsoleButton", root, {0.08f, 0.38f},
                                                 {140.0f, 70.0f}, "Debug");

    // The console, hidden until its button is pressed.
    SceneObject& panel = SceneBasics::AddUiObject(scene, "DebugConsole", root);
    SceneBasics::Place(panel, {0.5f, 0.6f}, {1000.0f, 640.0f});
    panel.AddComponent<platform::Image>().SetColor(kDebugPanelColor);
    auto& console = panel.AddComponent<DebugConsole>();
    OnDebugClick(toggle, console, [](DebugConsole& c) { c.Toggle(); });
    platform::Text* text = nullptr;
    DebugLabel(scene, "ConfigLabel", panel, {0.5f, 0.72f}, {960.0f, 280.0f}, text);
    console.ConfigLabel = text;
    DebugLabel(scene, "GenericDebugLabel", panel, {0.5f, 0.38f}, {960.0f, 120.0f}, text);
    console.GenericDebugLabel = text;
    DebugButton(scene, "ClearPrefsButton", panel, {0.27f, 0.12f}, {420.0f, 90.0f}, "Clear prefs",
                console, [](DebugConsole& c) { c.ClearPrefs(); });
    DebugButton(scene, "ShowConfigEditorButton", panel, {0.73f, 0.12f}, {420.0f, 90.0f},
                "Config editor", console, [](DebugConsole& c) { c.ShowConfigEditor(); });

    // The editor, over the console, hidden until the console shows it.
    SceneObject& editorObject = SceneBasics::AddUiObject(scene, "ConfigEditor", root);
    // As tall as its rows, with room for the save button below them.
    size_t rows = ConfigFieldTables::ForAiConfig().size();
    for (const ConfigFieldInfo& field : ConfigFieldTables::ForArCaptureConfig()) {
        rows += field.type() != ConfigFieldInfo::Type::Other ? 1 : 0;
    }
    const float rowsHeight = kEditorRowHeight * static_cast<float>(rows);
    SceneBasics::Place(editorObject, {0.5f, 0.5f}, {1040.0f, rowsHeight + 160.0f});
    editorObject.AddComponent<platform::Image>().SetColor(kDebugEditorColor);
    auto& editor = editorObject.AddComponent<ConfigEditor>();
    editor.CellTemplate = std::string(kCellTemplate);
    editor.CellHeight = kEditorRowHeight;
    SceneObject& content = SceneBasics::AddUiObject(scene, "ConfigEditorContent", editorObject);
    auto* contentRect = content.GetComponent<platform::RectTransform>();
    contentRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    contentRect->SetPivot({0.5f, 1.0f});
    contentRect->SetSizeDelta({-40.0f, rowsHeight});
    contentRect->SetAnchoredPosition({0.0f, -20.0f});
    editor.Content = contentRect;
    DebugButton(scene, "ConfigEditorSaveButton", editorObject, {0.5f, 0.045f}, {300.0f, 90.0f},
                "Save", editor, [](ConfigEditor& e) { e.OnSaveClick(); });
    console.ConfigEditor = &editorObject;

    editorObject.SetActive(false);
    panel.SetActive(false);
}

}  // namespace orrin
