#include "capture/ArManager.h"

#include <string>

#include "bridge/ConfigManager.h"
#include "bridge/Logger.h"
#include "bridge/messages/ArConfigurationMessage.h"
#include "bridge/messages/ArDetectionWindowMessage.h"
#include "bridge/messages/IncomingMessage.h"
#include "bridge/messages/MessageReader.h"
#include "bridge/veranto/Logger.h"
#include "capture/CaptureProcessManager.h"
#include "steps/ProcessWindoorsManager.h"
#include "steps/WallItemCatalogSelection.h"
#include "ui/TranslationService.h"

namespace orrin {

void ArManager::Awake() {
    ExposeOperation("OnNativeMessageReceived", [this](std::string_view text) {
        IncomingMessage parsed(text);
        OnNativeMessageReceived(parsed.document(), text);
    });
    ExposeOperation("OnConfigMessageReceived",
                    [this](std::string_view text) { OnConfigMessageReceived(text); });
    ExposeOperation("Log", [this](std::string_view text) { Log(text); });

    ArCaptureConfig_ = ConfigManager::Instance().CaptureConfig;
    if (auto* translations = Veranto::Tools::TranslationService::Instance()) {
        translations->OnOrrinLoaded(nativeInterface);
    }
}

std::optional<NativeMessage> ArManager::OnNativeMessageReceived(
    const platform::JsonDocument& document, std::string_view text) {
    NativeMessage probe;
    std::string error;
    if (!ReadNativeMessage(document, probe, error)) {
        player().LogError("ArManager: unreadable message: " + error);
        return std::nullopt;
    }
    std::string line = "Received message from native: ";
    line.append(text);
    Logger::Log(std::move(line));

    switch (probe.Type) {
        case NativeMessage::TYPE_WINDOOR_DETECTION: {
            ArDetectionWindowMessage detection;
            if (!ReadArDetectionWindowMessage(document, detection, error)) {
                player().LogError("ArManager: unreadable detection: " + error);
                break;
            }
            if (ProcessWindoorsManager* windoors = WindoorsManager.get()) {
                windoors->OnWindoorMessage(detection, nullptr, nullptr);
            }
            break;
        }
        case NativeMessage::TYPE_WINDOOR_SYMBOL_CHANGED: {
            WallItemCatalogSelection selection;
            if (!ReadWallItemCatalogSelection(document, selection, error)) {
                player().LogError("ArManager: unreadable symbol choice: " + error);
                break;
            }
            if (ProcessWindoorsManager* windoors = WindoorsManager.get()) {
                windoors->OnWallItemCatalogSelection(selection);
            }
            break;
        }
        case NativeMessage::TYPE_USE_IMPERIAL:
            // Nothing turns it back off: the scene starts metric and the host only opts in.
            ArCaptureConfig_->IsUsingImperialMetrics = true;
            break;
        case NativeMessage::TYPE_HELP_CLOSED:
            CaptureProcessManager::Instance().OnHelpMessageClosed();
            break;
        case NativeMessage::TYPE_CORNER_DETECTION:
            OnCornerDetectionMessage(document);
            break;
        default:
            break;
    }
    return probe;
}

void ArManager::OnConfigMessageReceived(std::string_view message) {
    IncomingMessage parsed(message);
    ArConfigurationMessage configuration;
    std::string error;
    if (!ReadArConfigurationMessage(parsed.document(), configuration, error)) {
        player().LogError("ArManager: unreadable configuration message: " + error);
        return;
    }
    ArCaptureConfig_->IsUsingUsElectricalSymbols = configuration.IsUsingUsElecticalSymbols;
}

void ArManager::OnCornerDetectionMessage(const platform::JsonDocument& document) {
    std::string error;
    if (!ReadAiDetectedCornerMessage(document, cornerMessage_, error)) {
        player().LogError("ArManager: unreadable corner detection: " + error);
        return;
    }
    // What the recogniser's corners do to the capture is added with the corner detection.
}

int ArManager::GetCornersCount() const {
    return 0;
}

std::vector<CaptureCornerAttribute> ArManager::GetCornerAttributes() const {
    return {};
}

void ArManager::Log(std::string_view text) {
    Veranto::Logger::Log(text);
}

}  // namespace orrin
