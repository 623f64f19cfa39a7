#include "bridge/ConfigManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ar/ArOcclusionManager.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

namespace fs = std::filesystem;
using platform::Player;
using platform::PlayerSettings;

// An engine with an empty scene, started with the device facts and configuration file a test
// asks for.
struct Engine {
    // Members are built in declaration order: the bridge first, because the player is handed it,
    // then the player, then the scope that takes the player. Destruction runs the other way, so
    // the player ends while the bridge still exists.
    explicit Engine(PlayerSettings settings) : player(std::move(settings), bridge), scope(player) {
        player.RegisterScene(0, "Test", [](platform::Scene&) {});
        player.LoadScene(0);
    }

    ConfigManager& AddConfigManager() {
        return player.activeScene()->CreateObject("ConfigManager").AddComponent<ConfigManager>();
    }
    bool Logged(const std::string& line) const {
        return std::find(bridge.infos.begin(), bridge.infos.end(), line) != bridge.infos.end();
    }

    testing::RecordingBridge bridge;
    Player player;
    Player::Scope scope;
};

class ConfigManagerTest : public ::testing::Test {
protected:
    PlayerSettings Settings(bool developmentBuild = true) const {
        PlayerSettings settings;
        settings.dataDir = dir.str();
        settings.developmentBuild = developmentBuild;
        return settings;
    }
    // The unnamed stream closes at the end of its statement, so the text is written out before the
    // path is returned. A second call with the same name overwrites the file, which the table
    // tests rely on when cases share a name.
    std::string PutConfig(const std::string& name, const std::string& text) const {
        const fs::path path = dir.path() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    testing::TempDir dir;
};

TEST_F(ConfigManagerTest, ShippedAssetBecomesTheActiveConfiguration) {
    Engine engine(Settings());
    ConfigManager& manager = engine.AddConfigManager();

    EXPECT_TRUE(ConfigManager::IsInit());
    EXPECT_EQ(ConfigManager::Instance(), &manager);
    ASSERT_TRUE(manager.CaptureConfig);
    EXPECT_EQ(manager.CaptureConfig, manager.AndroidCaptureConfig);
    EXPECT_NE(manager.IosCaptureConfig, manager.AndroidCaptureConfig);
    EXPECT_FALSE(manager.CaptureConfig->IsUsingNativeAnimations);
    EXPECT_EQ(*manager.IosCaptureConfig, *manager.AndroidCaptureConfig);
    EXPECT_EQ(manager.assetName(), "capture_config");
    EXPECT_TRUE(engine.Logged("Our config is capture_config"));
    EXPECT_TRUE(engine.bridge.errors.empty());
}

TEST_F(ConfigManagerTest, ReleaseBuildWritesNoDevelopmentLine) {
    Engine engine(Settings(false));
    engine.AddConfigManager();
    EXPECT_TRUE(engine.bridge.infos.empty());
}

TEST_F(ConfigManagerTest, HostFileReplacesTheShippedAssetAndImperialUnitsStartOff) {
    PlayerSettings settings = Settings();
    settings.configPath =
        PutConfig("site_config.json", R"({"IsWindoorsEnabled":true,"IsUsingImperialMetrics":true,)"
                                      R"("AiConfig":{"TimeToAutoAddCorner":2.5}})");
    Engine engine(settings);
    ConfigManager& manager = engine.AddConfigManager();

    ArCaptureConfig expected;  // a new configuration's defaults fill in what the file leaves out
    expected.IsWindoorsEnabled = true;
    expected.AiConfig.TimeToAutoAddCorner = 2.5f;
    // The file sets IsUsingImperialMetrics to true while the expected value leaves it at its
    // default, so equality holds only if the manager has reset it.
    EXPECT_EQ(*manager.CaptureConfig, expected);
    EXPECT_TRUE(manager.IosCaptureConfig->IsUsingImperialMetrics) << "only the active one is reset";
    EXPECT_TRUE(engine.Logged("Our config is site_config"));
    EXPECT_TRUE(engine.bridge.errors.empty());
}

TEST_F(ConfigManagerTest, UnusableHostFileLeavesTheShippedAssetInForceWithOneErrorLine) {
    // The lambda returns a copy and ends its engine before the cases start, so the reference
    // values outlive that engine and no two players are in scope at once.
    const ArCaptureConfig shipped = [&] {
        Engine engine(Settings());
        return *engine.AddConfigManager().CaptureConfig;
    }();
    fs::create_directory(dir.path() / "folder.json");
    struct Case {
        const char* what;
        const char* text;  // nullptr: the path is used as it is, without writing a file
        const char* path;
    };
    const Case cases[] = {
        {"missing", nullptr, "absent.json"},
        {"a directory", nullptr, "folder.json"},
        {"truncated", R"({"IsWindoorsEnabled":true,"AiConf)", "host.json"},
        {"wrongly typed member", R"({"IsWindoorsEnabled":true,"AngleForAimAtFeet":"steep"})",
         "host.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerSettings settings = Settings();
        settings.configPath =
            c.text != nullptr ? PutConfig(c.path, c.text) : (dir.path() / c.path).string();
        Engine engine(settings);
        ConfigManager& manager = engine.AddConfigManager();
        // The last two texts hold a readable IsWindoorsEnabled before the fault. Comparing whole
        // values catches a file applied halfway, wherever the asset differs in that member.
        EXPECT_EQ(*manager.CaptureConfig, shipped);
        EXPECT_EQ(*manager.IosCaptureConfig, shipped);
        EXPECT_FALSE(manager.CaptureConfig->IsUsingNativeAnimations) << "the module's own help";
        EXPECT_EQ(manager.assetName(), "capture_config");
        EXPECT_TRUE(engine.Logged("Our config is capture_config"));
        EXPECT_EQ(engine.bridge.errors.size(), 1u);
    }
}

TEST_F(ConfigManagerTest, DepthSensorCaptureNeedsBothTheAssetAndTheDevice) {
    struct Case {
        bool assetEnables;
        bool deviceHasSensor;
        bool enabled;
    };
    const Case cases[] = {
        {true, false, false},
        {true, true, true},
        {false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "asset " << c.assetEnables << ", sensor " << c.deviceHasSensor);
        PlayerSettings settings = Settings();
        settings.hasDepthSensor = c.deviceHasSensor;
        // With assetEnables true the text becomes {"AiConfig":{"IsLidarPrototypeEnabled":true}},
        // and each case overwrites the file of the one before.
        settings.configPath =
            PutConfig("lidar.json", std::string(R"({"AiConfig":{"IsLidarPrototypeEnabled":)") +
                                        (c.assetEnables ? "true" : "false") + "}}");
        Engine engine(settings);
        // Depth support is the AR layer's answer, asked of the scene's occlusion manager.
        engine.player.activeScene()
            ->CreateObject("AR Camera")
            .AddComponent<ar::ArOcclusionManager>();
        // The occlusion manager has to be in the scene by now, because the flag is settled while
        // this component is being added and is read straight after.
        ConfigManager& manager = engine.AddConfigManager();
        EXPECT_EQ(manager.CaptureConfig->AiConfig.IsLidarPrototypeEnabled, c.enabled);
    }
}

// The AR controller keeps the pointer it took; host messages change the configuration through
// the manager afterwards, and both must see the same object.
TEST_F(ConfigManagerTest, ReadersHoldingTheActiveConfigurationSeeLaterChanges) {
    Engine engine(Settings());
    std::shared_ptr<ArCaptureConfig> held = engine.AddConfigManager().CaptureConfig;
    ConfigManager::Instance()->CaptureConfig->IsUsingImperialMetrics = true;
    EXPECT_TRUE(held->IsUsingImperialMetrics);
}

}  // namespace
}  // namespace orrin
