// The console on its own, in a scene that has only what each case gives it.

#include "debug/DebugConsole.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "bridge/ConfigManager.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace orrin {
namespace {

// An engine of either build kind with a console and its two labels; the console's object is
// active, so the console has woken.
struct ConsoleEngine {
    explicit ConsoleEngine(bool developmentBuild, bool withConfigManager = false)
        : player(Settings(developmentBuild), bridge), scope(player) {
        player.RegisterScene(0, "Test", [](platform::Scene&) {});
        player.LoadScene(0);
        if (withConfigManager) {
            platform::SceneObject::Create("ConfigManager").AddComponent<ConfigManager>();
        }
        platform::SceneObject& object = platform::SceneObject::Create("Console");
        configLabel = &platform::SceneObject::Create("ConfigLabel", &object.transform())
                           .AddComponent<platform::Text>();
        debugLabel = &platform::SceneObject::Create("GenericDebugLabel", &object.transform())
                          .AddComponent<platform::Text>();
        object.SetActive(false);
        console = &object.AddComponent<DebugConsole>();
        console->ConfigLabel = configLabel;
        console->GenericDebugLabel = debugLabel;
        object.SetActive(true);
    }
    static platform::PlayerSettings Settings(bool developmentBuild) {
        platform::PlayerSettings settings;
        settings.dataDir = "/nonexistent";
        settings.developmentBuild = developmentBuild;
        return settings;
    }

    testing::RecordingBridge bridge;
    platform::Player player;
    platform::Player::Scope scope;
    platform::Text* configLabel = nullptr;
    platform::Text* debugLabel = nullptr;
    DebugConsole* console = nullptr;
};

TEST(DebugConsoleTest, RegistersWhenCreatedAndShowsTheConfigurationOfTheScene) {
    ConsoleEngine engine(true, true);
    EXPECT_TRUE(DebugConsole::IsInit());
    EXPECT_EQ(engine.configLabel->text(), ConfigManager::Current()->ToString())
        << "a scene without an AR controller shows its configuration manager's";
    EXPECT_TRUE(engine.bridge.errors.empty());
}

TEST(DebugConsoleTest, WithoutAnyConfigurationTheLabelStaysEmptyWithoutAWord) {
    ConsoleEngine engine(true);
    EXPECT_EQ(engine.configLabel->text(), "");
    EXPECT_TRUE(engine.bridge.errors.empty());
}

TEST(DebugConsoleTest, DebugTextGoesToTheLabelAndToTheDevelopmentLogOfADevelopmentBuild) {
    for (const bool development : {false, true}) {
        SCOPED_TRACE(development ? "development build" : "release build");
        ConsoleEngine engine(development);
        engine.console->DisplayDebugText("frame 12: 3 planes");
        EXPECT_EQ(engine.debugLabel->text(), "frame 12: 3 planes");
        EXPECT_EQ(std::count(engine.bridge.infos.begin(), engine.bridge.infos.end(),
                             "frame 12: 3 planes"),
                  development ? 1 : 0);
    }
}

TEST(DebugConsoleTest, ToggleAndAnEditorThatIsNotSet) {
    ConsoleEngine engine(true);
    engine.console->Toggle();
    EXPECT_FALSE(engine.console->gameObject().activeSelf());
    engine.console->Toggle();
    EXPECT_TRUE(engine.console->gameObject().activeSelf());

    engine.console->ShowConfigEditor();
    ASSERT_EQ(engine.bridge.errors.size(), 1u);
    EXPECT_NE(engine.bridge.errors[0].find("editor"), std::string::npos);
}

}  // namespace
}  // namespace orrin
