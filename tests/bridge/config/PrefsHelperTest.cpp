#include "bridge/PrefsHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "support/CaptureDriver.h"
#include "support/EngineFixture.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

using platform::Player;

// One run of the module over a data directory.
struct Engine {
    explicit Engine(const std::string& dataDir) : player(Settings(dataDir), bridge), scope(player) {
        player.RegisterScene(0, "Test", [](platform::Scene&) {});
        player.LoadScene(0);
    }
    static platform::PlayerSettings Settings(const std::string& dataDir) {
        platform::PlayerSettings settings;
        settings.dataDir = dataDir;
        return settings;
    }
    PrefsHelper prefs() { return PrefsHelper::Of(player); }

    testing::RecordingBridge bridge;
    Player player;
    Player::Scope scope;
};

constexpr std::string_view kFlags[] = {
    PrefsHelper::PREFS_FIRST_USE,          PrefsHelper::PREFS_HAS_SHOWN_SET_HEIGHT,
    PrefsHelper::PREFS_HAS_SHOWN_WINDOORS, PrefsHelper::PREFS_HAS_SHOWN_DRAW_MODE_INSTRUCTIONS,
    PrefsHelper::PREFS_LIDAR_FIRST_USE,
};

class PrefsHelperTest : public ::testing::Test {
protected:
    // If the file is missing, the stream yields no characters and the result is an empty string,
    // so a search in it fails the test instead of stopping it.
    std::string FileText() const {
        std::ifstream in(dir.path() / "orrin_prefs.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testing::TempDir dir;
};

TEST_F(PrefsHelperTest, FreshInstallationHasShownNothingAndFlagsPersistOnceSet) {
    {
        // This engine has to end before the file is read: saving goes on in the background, and
        // destroying the player is what waits for it.
        Engine engine(dir.str());
        for (std::string_view flag : kFlags) {
            EXPECT_FALSE(engine.prefs().ReadBool(flag)) << flag;
            engine.prefs().WriteBool(flag, true);
        }
        EXPECT_EQ(engine.prefs().ReadInt(PrefsHelper::PREFS_CAPTURE_COUNT), 0);
        engine.prefs().WriteInt(PrefsHelper::PREFS_CAPTURE_COUNT, 1);
    }
    // Shows two facts about the stored form: a flag is saved as the integer 1, and the key is the
    // constant's text, which here lacks the HAS_SHOWN part of the constant's name.
    EXPECT_NE(FileText().find(R"("PREFS_DRAW_MODE_INSTRUCTIONS":1)"), std::string::npos);

    Engine next(dir.str());
    for (std::string_view flag : kFlags) {
        EXPECT_TRUE(next.prefs().ReadBool(flag)) << flag;
    }
    EXPECT_EQ(next.prefs().ReadInt(PrefsHelper::PREFS_CAPTURE_COUNT), 1);
    EXPECT_TRUE(next.bridge.errors.empty());
}

// A flag counts as set when its stored integer is above zero, so -5 and 0 read as false while 1
// and 7 read as true. All cases write the same key, each replacing the value before it.
TEST_F(PrefsHelperTest, FlagIsSetOnlyByAnIntegerAboveZero) {
    struct Case {
        const char* what;
        int32_t stored;
        bool set;
    };
    const Case cases[] = {
        {"negative", -5, false}, {"zero", 0, false}, {"one", 1, true}, {"counter", 7, true}};
    Engine engine(dir.str());
    for (const Case& c : cases) {
        engine.prefs().WriteInt("flag", c.stored);
        EXPECT_EQ(engine.prefs().ReadBool("flag"), c.set) << c.what;
    }
    // Writing a string replaces the integer 7 left by the last case. The text "1" is not
    // converted, so the flag reads as unset.
    engine.prefs().WriteString("flag", "1");
    EXPECT_FALSE(engine.prefs().ReadBool("flag")) << "a string is no integer";

    engine.prefs().WriteBool("flag", true);
    EXPECT_EQ(engine.prefs().ReadInt("flag"), 1);
    engine.prefs().WriteBool("flag", false);
    EXPECT_EQ(engine.prefs().ReadInt("flag"), 0);
    // The key now holds the integer 0. Reading it as a string gives an empty result, not "0", so
    // types are kept apart in this direction too.
    EXPECT_TRUE(engine.prefs().ReadString("flag").empty());
}

TEST_F(PrefsHelperTest, ClearPrefsShowsEveryHelpAgainInLaterRunsToo) {
    {
        Engine engine(dir.str());
        for (std::string_view flag : kFlags) {
            engine.prefs().WriteBool(flag, true);
        }
        engine.prefs().WriteInt(PrefsHelper::PREFS_LIDAR_TRANSITION_MESSAGES, 2);
        engine.prefs().WriteString("note", "text");
        // The counter and the note are written as well to show that clearing reaches every kind of
        // value, not just the flags. The reads that follow test the values in memory; those after
        // the block test the file.
        engine.prefs().ClearPrefs();
        for (std::string_view flag : kFlags) {
            EXPECT_FALSE(engine.prefs().ReadBool(flag)) << flag;
        }
    }
    Engine next(dir.str());
    for (std::string_view flag : kFlags) {
        EXPECT_FALSE(next.prefs().ReadBool(flag)) << flag;
    }
    EXPECT_EQ(next.prefs().ReadInt(PrefsHelper::PREFS_LIDAR_TRANSITION_MESSAGES), 0);
    EXPECT_EQ(next.prefs().ReadString("note"), "");
}

// The fixture's data directory does not exist: nothing can be saved, yet the run goes on with
// what it wrote.
class PrefsHelperWithoutStorageTest : public testing::EngineFixture {};

TEST_F(PrefsHelperWithoutStorageTest, WritesHoldForTheRunAndEachFailedSaveIsReported) {
    PrefsHelper prefs = PrefsHelper::Of(player);
    prefs.WriteBool(PrefsHelper::PREFS_FIRST_USE, true);
    prefs.WriteInt(PrefsHelper::PREFS_CAPTURE_COUNT, 2);
    EXPECT_TRUE(prefs.ReadBool(PrefsHelper::PREFS_FIRST_USE));
    EXPECT_EQ(prefs.ReadInt(PrefsHelper::PREFS_CAPTURE_COUNT), 2);
    // The saves fail on the worker and are reported on the frames that follow; the second
    // waited for the first.
    for (int frame = 0; frame < 10 && player.scheduler().pendingCount() > 0; ++frame) {
        player.workers().Drain();
        Frame();
    }
    EXPECT_EQ(bridge.errors.size(), 2u);
    EXPECT_TRUE(prefs.ReadBool(PrefsHelper::PREFS_FIRST_USE));
}

// A host that ends the module in the very frame a first-use flow stored its flags: destroying
// the module waits for the file, which holds the latest values, and the next run reads them.
TEST(PrefsHelperApiTest, WritesOfTheLastFrameAreOnDiskOnceTheModuleIsDestroyed) {
    testing::TempDir data;
    const std::string dataDir = data.str();
    const auto sameData = [&](orrin_options& options) { options.data_dir = dataDir.c_str(); };
    {
        testing::TestHost host(sameData);
        testing::CaptureDriver capture(host);
        capture.OpenArCapture();
        capture.Inside([] {
            PrefsHelper prefs = PrefsHelper::Of(platform::Player::Current());
            for (int count = 1; count <= 50; ++count) {
                prefs.WriteInt(PrefsHelper::PREFS_CAPTURE_COUNT, count);
            }
            for (std::string_view flag : kFlags) {
                prefs.WriteBool(flag, true);
            }
            prefs.WriteString("note", "latest");
        });
        host.Shutdown();
        EXPECT_TRUE(host.Errors().empty());
    }
    std::ifstream in(data.path() / "orrin_prefs.json", std::ios::binary);
    std::stringstream file;
    file << in.rdbuf();
    EXPECT_EQ(file.str(),
              R"({"PREFS_CAPTURE_COUNT":50,"PREFS_DRAW_MODE_INSTRUCTIONS":1,"PREFS_FIRST_USE":1,)"
              R"("PREFS_HAS_SHOWN_SET_HEIGHT":1,"PREFS_HAS_SHOWN_WINDOORS":1,)"
              R"("PREFS_LIDAR_FIRST_USE":1,"note":"latest"})");

    testing::TestHost next(sameData);
    testing::CaptureDriver capture(next);
    capture.OpenArCapture();
    capture.Inside([] {
        const PrefsHelper prefs = PrefsHelper::Of(platform::Player::Current());
        EXPECT_EQ(prefs.ReadInt(PrefsHelper::PREFS_CAPTURE_COUNT), 50);
        for (std::string_view flag : kFlags) {
            EXPECT_TRUE(prefs.ReadBool(flag)) << flag;
        }
        EXPECT_EQ(prefs.ReadString("note"), "latest");
    });
    EXPECT_TRUE(next.Errors().empty());
}

}  // namespace
}  // namespace orrin
