/*
 * Covers three static helpers: colour parsing, the depth sensor question and the tablet check. The
 * colour tests use the shared fixture, since a failed parse reports to its bridge. The device
 * tests build an engine of their own for each case, because the sensor answer is remembered for
 * the life of a player and has to start unknown.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ar/ArOcclusionManager.h"
#include "bridge/UiUtils.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace orrin {
namespace {

using platform::Color;

class UiUtilsTest : public testing::EngineFixture {};

TEST_F(UiUtilsTest, ParseColorReadsHexAndNamesWithTheCallersOpacity) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Each pair of hex digits is divided by 255, so 80 gives 128/255. In the short form each digit
    // is doubled: f80 reads as ff8800, and 88 gives 136/255. Names match whatever their case, as
    // "Orange" shows.
    const Case cases[] = {
        {"#ff0000", {1, 0, 0, 0.5f}},
        {"#00FF80", {0, 1, 128.0f / 255.0f, 0.5f}},
        {"#f80", {1, 136.0f / 255.0f, 0, 0.5f}},
        {"#0000ff20", {0, 0, 1, 0.5f}},  // its own alpha gives way to the opacity
        {"navy", {0, 0, 128.0f / 255.0f, 0.5f}},
        {"Orange", {1, 165.0f / 255.0f, 0, 0.5f}},
        {"grey", {128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UiUtils::ParseColor(c.text, 0.5f), c.expected) << c.text;
    }
    EXPECT_TRUE(bridge.errors.empty());
}

TEST_F(UiUtilsTest, UnreadableColourIsWhiteWithTheOpacity) {
    // Four digits, a missing hash sign and a trailing space are refused and not repaired. Each
    // text logs exactly one error, and the caller's opacity survives.
    const char* unreadable[] = {"", "#", "#ff00", "#gg0000", "ff0000", "not a colour", "#ff0000 "};
    for (const char* text : unreadable) {
        bridge.errors.clear();
        EXPECT_EQ(UiUtils::ParseColor(text, 0.5f), (Color{1, 1, 1, 0.5f})) << text;
        EXPECT_EQ(bridge.errors.size(), 1u) << text;
    }
}

// The bounds are met exactly: 1.5 becomes 1 and -1 becomes 0.
TEST_F(UiUtilsTest, OpacityOutsideItsRangeIsClamped) {
    EXPECT_EQ(UiUtils::ParseColor("red", 1.5f).a, 1.0f);
    EXPECT_EQ(UiUtils::ParseColor("red", -1.0f).a, 0.0f);
}

// An engine for a device of a given model, with or without a depth sensor.
struct Device {
    Device(bool hasDepthSensor, std::string model = "Pixel 8")
        : player(Settings(hasDepthSensor, std::move(model)), bridge), scope(player) {
        // A scene must be registered before it can be loaded, and AddOcclusionManager needs an
        // active scene to put its object in.
        player.RegisterScene(0, "Test", [](platform::Scene&) {});
        player.LoadScene(0);
    }
    static platform::PlayerSettings Settings(bool hasDepthSensor, std::string model) {
        platform::PlayerSettings settings;
        settings.hasDepthSensor = hasDepthSensor;
        settings.deviceModel = std::move(model);
        return settings;
    }
    void AddOcclusionManager() {
        player.activeScene()->CreateObject("AR Camera").AddComponent<ar::ArOcclusionManager>();
    }

    // The order of these members matters: the player is built on the bridge and the scope on the
    // player, and destruction runs in reverse, so neither outlives what it uses.
    testing::RecordingBridge bridge;
    platform::Player player;
    platform::Player::Scope scope;
};

TEST(LidarTest, AskedBeforeAnyOcclusionManagerStaysFalse) {
    Device device(true);
    // The first question settles the answer. With no manager to ask, it is settled as false, and
    // the sensor of this device no longer matters.
    EXPECT_FALSE(UiUtils::HasLidar());
    device.AddOcclusionManager();  // the depth device's manager comes too late
    EXPECT_FALSE(UiUtils::HasLidar());
}

TEST(LidarTest, OcclusionManagerAnswersOnce) {
    struct Case {
        bool depthSensor;
        bool expected;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        // A new player per case drops the remembered answer. Otherwise the true of the first case
        // would carry over into the second.
        Device device(c.depthSensor);
        device.AddOcclusionManager();
        EXPECT_EQ(UiUtils::HasLidar(), c.expected);
        device.player.activeScene()->DestroyAll();
        EXPECT_EQ(UiUtils::HasLidar(), c.expected);  // kept once the manager is gone
    }
}

TEST(DeviceModelTest, IpadIsTheModelNameNamingOne) {
    struct Case {
        const char* model;
        bool ipad;
    };
    // The comparison is case-sensitive: "iPad13,8" matches, while "ipad" does not.
    const Case cases[] = {{"iPad13,8", true}, {"iPhone15,2", false}, {"ipad", false}, {"", false}};
    for (const Case& c : cases) {
        Device device(false, c.model);
        EXPECT_EQ(UiUtils::IsIpad(), c.ipad) << c.model;
    }
}

}  // namespace
}  // namespace orrin
