#pragma once

#include <string_view>

namespace orrin::platform {
class Player;
class Scene;
class SceneObject;
class Transform;
}  // namespace orrin::platform

namespace orrin {

// The developers' tools of a capture scene, in development builds only: "DebugConsoleButton"
// shows and hides the console ("DebugConsole": "ConfigLabel", "GenericDebugLabel",
// "ClearPrefsButton", "ShowConfigEditorButton"); the configuration editor ("ConfigEditor")
// lists one row per value and saves with "ConfigEditorSaveButton". Their labels are plain debug
// text, never translated.
class DebugConsoleLayout {
public:
    static constexpr std::string_view kCellTemplate = "ConfigEditorCell";

    static void RegisterTemplates(platform::Player& player);
    static void Build(platform::Scene& scene, platform::SceneObject& canvas);

private:
    static platform::SceneObject& BuildCell(platform::Scene& scene, platform::Transform* parent);
};

}  // namespace orrin
