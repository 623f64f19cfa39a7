#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "bridge/ArCaptureConfig.h"
#include "bridge/Singleton.h"

namespace orrin {

// Picks the capture configuration when the AR capture scene starts. Readers hold CaptureConfig
// itself (the shared pointer, not a copy), so the host's changes reach everybody at once and
// last until the scene ends; nothing is ever written back to the asset.
class ConfigManager : public Veranto::Tools::Singleton<ConfigManager> {
public:
    // The name the shipped asset goes by in the development log.
    static constexpr std::string_view kShippedAssetName = "capture_config";

    // Both loaded from the configuration asset when created; the second is never selected.
    std::shared_ptr<ArCaptureConfig> AndroidCaptureConfig = std::make_shared<ArCaptureConfig>();
    std::shared_ptr<ArCaptureConfig> IosCaptureConfig = std::make_shared<ArCaptureConfig>();
    // The active configuration; never empty.
    std::shared_ptr<ArCaptureConfig> CaptureConfig = AndroidCaptureConfig;

    // The configuration of the loaded scene's ConfigManager. A scene without one gets the lookup's
    // error line and a new configuration's defaults, one copy per engine that all such readers
    // share. Never empty.
    static const std::shared_ptr<ArCaptureConfig>& Current();

    // The configuration asset's name: the stem of the host's file when that file is in force,
    // else kShippedAssetName.
    const std::string& assetName() const { return assetName_; }

    // The configuration asset in force for this engine: the one shipped inside the library, or
    // the host's file when the engine was given one and it reads. A host file that is missing or
    // unreadable gives the shipped asset, with one error line: a new configuration's defaults
    // expect host-side help animations that a host without its own file may not have, so the
    // first-use help would never show. The file, when it reads, replaces the shipped asset
    // whole: members it leaves out take a new configuration's defaults.
    static ArCaptureConfig LoadAsset(platform::Player& player, std::string& name);

protected:
    void Awake() override;

private:
    std::string assetName_;
};

}  // namespace orrin
