#include "bridge/ConfigManager.h"

#include <filesystem>

#include "assets/CaptureConfigJson.h"
#include "bridge/veranto/Logger.h"
#include "platform/storage/FileSystem.h"
#include "ui/UiUtils.h"

namespace orrin {

ArCaptureConfig ConfigManager::LoadAsset(platform::Player& player, std::string& name) {
    const std::string& path = player.settings().configPath;
    std::string fileText;
    std::string_view text;
    if (path.empty()) {
        name = kShippedAssetName;
        text = assets::CaptureConfigJson();
    } else {
        name = std::filesystem::path(path).stem().string();
        platform::FileSystem::ReadResult read = platform::FileSystem::ReadFile(path);
        if (!read.bytes) {
            player.LogError("Capture configuration not read, the defaults are used: " + read.error);
            return {};
        }
        fileText = std::move(*read.bytes);
        text = fileText;
    }

    std::string error;
    std::optional<ArCaptureConfig> config = ArCaptureConfig::Parse(text, error);
    if (!config) {
        player.LogError("Capture configuration \"" + name +
                        "\" is unreadable, the defaults are used: " + error);
        return {};
    }
    return std::move(*config);
}

void ConfigManager::Awake() {
    Singleton::Awake();

    // Copied into the objects that readers may already hold, so none of them is left behind.
    const ArCaptureConfig asset = LoadAsset(player(), assetName_);
    *AndroidCaptureConfig = asset;
    *IosCaptureConfig = asset;

    CaptureConfig = AndroidCaptureConfig;
    // The host switches imperial units on with a message when it wants them.
    CaptureConfig->IsUsingImperialMetrics = false;
    if (!UiUtils::HasLidar()) {
        CaptureConfig->AiConfig.IsLidarPrototypeEnabled = false;
    }
    Veranto::Logger::Log("Our config is " + assetName_);
}

}  // namespace orrin
