#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bridge/NativeInterface.h"
#include "bridge/TranslationStrings.h"
#include "platform/runtime/Player.h"
#include "platform/storage/FileFaults.h"
#include "support/EngineFixture.h"
#include "support/FileCheckingBridge.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

// Bytes step by 31 and wrap at 256, so seed 7 gives 7, 38, 69 and so on. The seeds used here are
// small and different, so two images of equal size differ at every index and cannot be mistaken
// for each other.
std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<uint8_t>(i * 31 + seed);
    }
    return bytes;
}

using testing::FileCheckingBridge;

class ImageHandOffTest : public ::testing::Test {
protected:
    // The default argument lets the test framework construct the fixture without parameters, while
    // a derived fixture can pass a directory of its own. An empty dataDir selects the temporary
    // directory.
    explicit ImageHandOffTest(std::string dataDir = {})
        : dataDir_(dataDir.empty() ? directory.str() : dataDir),
          bridge(dataDir_),
          player(Settings(dataDir_), bridge),
          scope(player) {}

    static platform::PlayerSettings Settings(const std::string& dataDir) {
        platform::PlayerSettings settings;
        settings.dataDir = dataDir;
        return settings;
    }

    // Frames until the worker has written everything and the main thread has caught up.
    void Settle() {
        // One round finishes the queued writes and then runs a frame. Several rounds are needed
        // because a hand-off that waits behind another gets its own write and frame only after the
        // first is through.
        for (int i = 0; i < 4; ++i) {
            player.workers().Drain();
            player.RunFrame(1.0f / 60.0f);
        }
    }

    // Declaration order matters: dataDir_ is built from directory, bridge and player from
    // dataDir_, and player and scope refer to the members before them. Destruction runs in
    // reverse, so the bridge outlives the player.
    testing::TempDir directory;
    std::string dataDir_;
    FileCheckingBridge bridge;
    platform::Player player;
    platform::Player::Scope scope;
    NativeInterface host;
};

TEST_F(ImageHandOffTest, HostHearsOfTheImageOnlyOnceTheFileHoldsAllOfIt) {
    const std::vector<uint8_t> image = Pattern(1920 * 1440 * 3, 7);
    std::vector<uint8_t> handed = image;
    host.SendArTexture(std::move(handed), static_cast<int32_t>(image.size()), 1920, 1440, "p", "n",
                       "{}");
    EXPECT_TRUE(handed.empty()) << "the buffer is taken over";
    EXPECT_TRUE(bridge.calls.empty()) << "nothing is announced before the write";

    Settle();
    ASSERT_EQ(bridge.calls.size(), 1u);
    const auto& call = bridge.calls[0];
    EXPECT_EQ(call.method, "sendTexture");
    ASSERT_EQ(call.args.size(), 7u);
    EXPECT_EQ(call.args[0], platform::HostValue::Null());
    EXPECT_EQ(call.args[1], platform::HostValue::Int(static_cast<int32_t>(image.size())));
    EXPECT_EQ(call.args[2], platform::HostValue::Int(1920));
    EXPECT_EQ(call.args[3], platform::HostValue::Int(1440));
    EXPECT_EQ(call.args[4], platform::HostValue::String("p"));
    EXPECT_EQ(call.args[5], platform::HostValue::String("n"));
    EXPECT_EQ(call.args[6], platform::HostValue::String("{}"));
    EXPECT_EQ(call.fileAtCall, image);
    EXPECT_TRUE(bridge.errors.empty());
}

TEST_F(ImageHandOffTest, CornerFramesGoToTheirOwnFileWithTheirTexts) {
    const std::vector<uint8_t> image = Pattern(64 * 48 * 3, 5);
    std::vector<uint8_t> handed = image;
    host.SendCornerDetectionTexture(std::move(handed), static_cast<int32_t>(image.size()), 64, 48,
                                    "{\"x\":0}", "{\"w\":1}", "{\"y\":1}", "{\"c\":2}", "[]");
    EXPECT_TRUE(handed.empty()) << "the buffer is taken over";
    Settle();
    ASSERT_EQ(bridge.calls.size(), 1u);
    const auto& call = bridge.calls[0];
    EXPECT_EQ(call.method, "sendCornerDetectionTexture");
    using platform::HostValue;
    const std::vector<HostValue> expected = {HostValue::Null(),
                                             HostValue::Int(static_cast<int32_t>(image.size())),
                                             HostValue::Int(64),
                                             HostValue::Int(48),
                                             HostValue::String("{\"x\":0}"),
                                             HostValue::String("{\"w\":1}"),
                                             HostValue::String("{\"y\":1}"),
                                             HostValue::String("{\"c\":2}"),
                                             HostValue::String("[]")};
    EXPECT_EQ(call.args, expected);
    EXPECT_EQ(call.fileAtCall, image);
    // A windoors frame in between has a file of its own and leaves this one alone.
    host.SendArTexture(Pattern(30, 1), 30, 10, 1, "", "", "");
    Settle();
    EXPECT_EQ(testing::ReadWholeFile(dataDir_ + "/ar_ai_corners.tex"), image);
}

TEST_F(ImageHandOffTest, SensorImagesGoToTheirOwnFile) {
    const std::vector<uint8_t> jpeg = Pattern(5000, 3);
    // A copy is handed over because the call takes the buffer, and jpeg is still needed for the
    // comparison.
    host.SendSensorCaptureTexture(std::vector<uint8_t>(jpeg), 5000);
    Settle();
    ASSERT_EQ(bridge.calls.size(), 1u);
    EXPECT_EQ(bridge.calls[0].method, "sendSensorCaptureTexture");
    ASSERT_EQ(bridge.calls[0].args.size(), 2u);
    EXPECT_EQ(bridge.calls[0].args[0], platform::HostValue::Null());
    EXPECT_EQ(bridge.calls[0].args[1], platform::HostValue::Int(5000));
    EXPECT_EQ(bridge.calls[0].fileAtCall, jpeg);
    EXPECT_FALSE(std::filesystem::exists(dataDir_ + "/ar_ai.tex"));
}

TEST_F(ImageHandOffTest, TwoHandOffsInARowAreBothDeliveredInOrder) {
    const auto first = Pattern(100000, 1);
    const auto second = Pattern(100000, 2);
    host.SendArTexture(std::vector<uint8_t>(first), 100000, 1, 1, "", "", "");
    host.SendArTexture(std::vector<uint8_t>(second), 100000, 2, 2, "", "", "");
    Settle();
    ASSERT_EQ(bridge.calls.size(), 2u);
    EXPECT_EQ(bridge.calls[0].fileAtCall, first);
    EXPECT_EQ(bridge.calls[1].fileAtCall, second);
    EXPECT_EQ(testing::ReadWholeFile(dataDir_ + "/ar_ai.tex"), second)
        << "each hand-off replaces the file";
}

TEST_F(ImageHandOffTest, NewerImageReplacesOneStillWaiting) {
    host.SendArTexture(Pattern(1000, 1), 1000, 1, 1, "", "", "");  // being written
    host.SendArTexture(Pattern(1000, 2), 1000, 2, 2, "", "", "");  // waits...
    host.SendArTexture(Pattern(1000, 3), 1000, 3, 3, "", "", "");  // ...and is replaced
    Settle();
    ASSERT_EQ(bridge.calls.size(), 2u);
    // The width works as a label: 1 and 3 arrive, while 2 was dropped because just one image can
    // wait behind the one being written.
    EXPECT_EQ(bridge.calls[0].args[2], platform::HostValue::Int(1));
    EXPECT_EQ(bridge.calls[1].args[2], platform::HostValue::Int(3));
    EXPECT_EQ(bridge.calls[1].fileAtCall, Pattern(1000, 3));
}

TEST_F(ImageHandOffTest, NoTemporaryFileIsLeftBehind) {
    host.SendArTexture(Pattern(1000, 1), 1000, 1, 1, "", "", "");
    Settle();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir_)) {
        names.push_back(entry.path().filename().string());
    }
    // The whole directory is compared, so a leftover under any name fails the test.
    EXPECT_EQ(names, std::vector<std::string>{"ar_ai.tex"});
}

// A hand-off whose write fails at any step is one error line and no host call; the host's last
// image stays whole under the name, and the next hand-off goes through.
TEST_F(ImageHandOffTest, AFailedStepOfTheWriteIsNotAnnouncedAndTheNextImageIs) {
    const auto first = Pattern(40000, 1);
    const auto lost = Pattern(40000, 2);
    const auto next = Pattern(40000, 3);
    for (platform::FileFaults::Step step : platform::FileFaults::kSteps) {
        SCOPED_TRACE(platform::FileFaults::Name(step));
        bridge.calls.clear();
        bridge.errors.clear();
        host.SendArTexture(std::vector<uint8_t>(first), 40000, 1, 1, "", "", "");
        Settle();

        platform::FileFaults::Of(player).FailNth(step, 1);
        host.SendArTexture(std::vector<uint8_t>(lost), 40000, 2, 2, "", "", "");
        Settle();
        EXPECT_EQ(bridge.errors.size(), 1u);
        EXPECT_EQ(testing::ReadWholeFile(dataDir_ + "/ar_ai.tex"), first);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir_)) {
            names.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(names, std::vector<std::string>{"ar_ai.tex"});

        host.SendArTexture(std::vector<uint8_t>(next), 40000, 3, 3, "", "", "");
        Settle();
        ASSERT_EQ(bridge.calls.size(), 2u);
        EXPECT_EQ(bridge.calls[0].fileAtCall, first);
        EXPECT_EQ(bridge.calls[1].args[2], platform::HostValue::Int(3));
        EXPECT_EQ(bridge.calls[1].fileAtCall, next);
        EXPECT_EQ(bridge.errors.size(), 1u);
    }
}

class UnwritableHandOffTest : public ImageHandOffTest {
protected:
    // The parent directory does not exist, so the file cannot be created. The bridge and the
    // player both get this path through the base constructor.
    UnwritableHandOffTest() : ImageHandOffTest("/nonexistent/orrin-data") {}
};

TEST_F(UnwritableHandOffTest, FailedWriteIsLoggedAndTheHostIsNotTold) {
    host.SendArTexture(Pattern(1000, 1), 1000, 1, 1, "", "", "");
    Settle();
    EXPECT_TRUE(bridge.calls.empty());
    EXPECT_EQ(bridge.errors.size(), 1u);
    // The channel is free again: the next image is tried (and fails the same way).
    host.SendArTexture(Pattern(1000, 2), 1000, 2, 2, "", "", "");
    Settle();
    EXPECT_EQ(bridge.errors.size(), 2u);
}

TEST(NativeInterfaceTest, EachOperationCallsItsHostMethodWithItsArguments) {
    testing::RecordingBridge bridge;
    platform::Player player(platform::PlayerSettings{}, bridge);
    platform::Player::Scope scope(player);
    NativeInterface host;
    using platform::HostValue;

    host.CloseRoom("{\"ListCorners\":[]}");
    host.ShowCatalogForWallItem("guid", "door", true, "single");
    host.CloseCatalog();
    host.SwitchToStaticScan();
    host.SendAnalyticsEvent("OrrinCapture::Undo");
    host.OnAddCornerClick();
    host.OnAddDoorClick();
    host.OnUndoCornerClick();
    // These two never reach the host.
    host.ToggleHelpMessage("corner", true);
    host.OnBeforeAddingCorner(1, 2, 3, 4, 5, 6, 7);
    TranslationStrings none;
    host.OnOrrinLoaded(none);

    struct Expected {
        const char* method;
        std::vector<HostValue> args;
    };
    const std::vector<Expected> expected = {
        {"closeRoom", {HostValue::String("{\"ListCorners\":[]}")}},
        {"showCatalogForWallItem",
         {HostValue::String("guid"), HostValue::String("door"), HostValue::Bool(true),
          HostValue::String("single")}},
        {"closeCatalog", {}},
        {"switchToStaticScan", {}},
        {"sendAnalyticsEvent", {HostValue::String("OrrinCapture::Undo")}},
        {"onCornerClick", {}},
        {"onDoorClick", {}},
        {"onUndoClick", {}},
        {"onOrrinLoaded", {HostValue::String("[]")}},
    };
    ASSERT_EQ(bridge.calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(bridge.calls[i].method, expected[i].method);
        EXPECT_EQ(bridge.calls[i].args, expected[i].args) << expected[i].method;
    }
}

}  // namespace
}  // namespace orrin
