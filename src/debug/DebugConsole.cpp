#include "debug/DebugConsole.h"

#include "bridge/ArCaptureConfig.h"
#include "bridge/ConfigManager.h"
#include "bridge/PrefsHelper.h"
#include "bridge/veranto/Logger.h"
#include "capture/ArManager.h"
#include "platform/runtime/Player.h"

namespace orrin {

void DebugConsole::OnEnable() {
    UpdateConfigLabel();
}

void DebugConsole::UpdateConfigLabel() {
    const ArCaptureConfig* config = nullptr;
    if (const ArManager* arManager = ArManager::Find(); arManager && arManager->captureConfig()) {
        config = arManager->captureConfig().get();
    } else if (const ConfigManager* manager = ConfigManager::Find(); manager) {
        config = manager->CaptureConfig.get();
    }
    if (ConfigLabel) {
        ConfigLabel->SetText(config != nullptr ? config->ToString() : std::string());
    }
}

void DebugConsole::DisplayDebugText(std::string_view text) {
    Veranto::Logger::Log(text);
    if (GenericDebugLabel) {
        GenericDebugLabel->SetText(text);
    }
}

void DebugConsole::ClearPrefs() {
    PrefsHelper::Of(player()).ClearPrefs();
}

void DebugConsole::Toggle() {
    gameObject().SetActive(!gameObject().activeSelf());
}

void DebugConsole::ShowConfigEditor() {
    if (!ConfigEditor) {
        player().LogError("DebugConsole: no configuration editor is set");
        return;
    }
    ConfigEditor->SetActive(true);
}

}  // namespace orrin
