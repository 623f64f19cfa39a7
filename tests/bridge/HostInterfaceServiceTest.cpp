#include "bridge/HostInterfaceService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bridge/NativeInterface.h"
#include "bridge/TranslationStrings.h"
#include "support/EngineFixture.h"
#include "support/RecordingNativeInterface.h"

namespace orrin {
namespace {

using ::testing::HasSubstr;

class HostInterfaceServiceTest : public testing::EngineFixture {};

std::shared_ptr<INativeInterface> LookUpFromHere(platform::Player& player) {
    return HostInterfaceService::Get(player);
}

void CallEverySlot(INativeInterface& host) {
    host.CloseRoom("{}");
    host.OnOrrinLoaded(TranslationStrings{});
    host.ShowCatalogForWallItem("guid", "DOOR", false, "");
    host.ToggleHelpMessage("FIRST_CAPTURE", true);
    host.SendAnalyticsEvent("OrrinCapture::RoomClosed");
    host.OnAddCornerClick();
    host.SendSensorCaptureTexture({1, 2, 3}, 3);
}

TEST_F(HostInterfaceServiceTest, GivesWhatWasSetAndNeverMakesOne) {
    auto recording = std::make_shared<testing::RecordingNativeInterface>();
    HostInterfaceService::Set(player, recording);
    EXPECT_EQ(HostInterfaceService::Get(player), recording);
    EXPECT_TRUE(bridge.errors.empty());

    // Taken away again: the lookup does not fall back on the player's bridge.
    HostInterfaceService::Set(player, nullptr);
    std::shared_ptr<INativeInterface> none = LookUpFromHere(player);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(dynamic_cast<NativeInterface*>(none.get()), nullptr);
    ASSERT_EQ(bridge.errors.size(), 1u);
    EXPECT_THAT(bridge.errors[0], HasSubstr("no host interface is set"));
    EXPECT_THAT(bridge.errors[0], HasSubstr("LookUpFromHere"));
    EXPECT_EQ(HostInterfaceService::Get(player), none) << "the lookup set nothing";
    EXPECT_EQ(bridge.errors.size(), 2u);

    CallEverySlot(*none);
    EXPECT_TRUE(bridge.calls.empty());
    EXPECT_TRUE(recording->operations.empty());
}

TEST_F(HostInterfaceServiceTest, PlayersWithoutOneShareTheSameSilentInterface) {
    testing::RecordingBridge otherBridge;
    platform::Player other(Settings(), otherBridge);
    EXPECT_EQ(HostInterfaceService::Get(player), HostInterfaceService::Get(other));
    EXPECT_EQ(bridge.errors.size(), 1u);
    EXPECT_EQ(otherBridge.errors.size(), 1u);
}

}  // namespace
}  // namespace orrin
