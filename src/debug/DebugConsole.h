#pragma once

#include <string_view>

#include "bridge/Singleton.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"

namespace orrin {

// A panel for the module's developers: the configuration in force at a glance, a line of
// debug text, the stored preferences wiped, and the way into the configuration editor.
class DebugConsole : public Veranto::Tools::Singleton<DebugConsole> {
public:
    // Set with the scene.
    platform::Ref<platform::Text> ConfigLabel;
    platform::Ref<platform::Text> GenericDebugLabel;
    // The editor's object, activated to show it.
    platform::Ref<platform::SceneObject> ConfigEditor;

    // ConfigLabel shows the AR controller's configuration (the sensor capture's, in a scene
    // without one) in its text form.
    void UpdateConfigLabel();
    // To the development log and into GenericDebugLabel.
    void DisplayDebugText(std::string_view text);
    // Deletes every stored preference: every first-use help shows again.
    void ClearPrefs();
    // The console's own object off when on, on when off.
    void Toggle();
    void ShowConfigEditor();

protected:
    // The label is brought up to date whenever the console is shown: the host and the editor
    // change the configuration while it is hidden.
    void OnEnable() override;
};

}  // namespace orrin
