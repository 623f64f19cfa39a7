#include "bridge/ConfigManager.h"

#include <filesystem>

#include "assets/CaptureConfigJson.h"
#include "bridge/UiUtils.h"
#include "bridge/veranto/Logger.h"
#include "platform/storage/FileSystem.h"

namespace orrin {

namespace {

// What Current answers in a scene that has no ConfigManager.
struct MissingManagerConfig {
    std::shared_ptr<ArCaptureConfig> config = std::make_shared<ArCaptureConfig>();
};

// The configuration built into the library. Should it ever fail to parse, a new configuration's
// defaults are all that is left.
ArCaptureConfig ShippedAsset(platform::Player& player) {
    std::string error;
    std::optional<ArCaptureConfig> config =
        ArCaptureConfig::Parse(assets::CaptureConfigJson(), error);
    if (!config) {
        player.LogError("The shipped capture configuration is unreadable, the defaults are used: " +
                        error);
        return {};
    }
    return std::move(*config);
}

}  // namespace

const std::shared_ptr<ArCaptureConfig>& ConfigManager::Current() {
    if (const ConfigManager* manager = Instance()) {
        return manager->CaptureConfig;
    }
    return platform::Player::Current().Statics<MissingManagerConfig>().config;
}

ArCaptureConfig ConfigManager::LoadAsset(platform::Player& player, std::string& name) {
    name = kShippedAssetName;
    const std::string& path = player.settings().configPath;
    if (path.empty()) {
        return ShippedAsset(player);
    }
    platform::FileSystem::ReadResult read = platform::FileSystem::ReadFile(path);
    if (!read.bytes) {
        player.LogError("Capture configuration not read, the shipped one is used: " + read.error);
        return ShippedAsset(player);
    }
    const std::string hostName = std::filesystem::path(path).stem().string();
    std::string error;
    std::optional<ArCaptureConfig> config = ArCaptureConfig::Parse(*read.bytes, error);
    if (!config) {
        player.LogError("Capture configuration \"" + hostName +
                        "\" is unreadable, the shipped one is used: " + error);
        return ShippedAsset(player);
    }
    name = hostName;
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
