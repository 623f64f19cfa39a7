#include "actors/TandorComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bridge/HostInterfaceService.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"
#include "support/RecordingNativeInterface.h"

namespace orrin {
namespace {

class TandorComponentTest : public testing::EngineFixture {};

TEST_F(TandorComponentTest, EventsReachTheHostThroughThePlayersInterface) {
    // Nothing set: one error line naming who asked, and the events reach nobody.
    auto& plain = scene().CreateObject("A").AddComponent<TandorComponent>();
    ASSERT_EQ(bridge.errors.size(), 1u);
    EXPECT_NE(bridge.errors[0].find("TandorComponent.cpp (Awake)"), std::string::npos);
    plain.SendEvent("OrrinCapture::RoomClosed");
    EXPECT_TRUE(bridge.calls.empty());

    // Set by the scene's builder: components made afterwards share it.
    auto recording = std::make_shared<testing::RecordingNativeInterface>();
    HostInterfaceService::Set(player, recording);
    auto& first = scene().CreateObject("B").AddComponent<TandorComponent>();
    auto& second = scene().CreateObject("C").AddComponent<TandorComponent>();
    EXPECT_EQ(first.nativeInterface, recording);
    EXPECT_EQ(second.nativeInterface, recording);
    first.SendEvent("OrrinCapture::RoomClosed");
    EXPECT_EQ(recording->analyticsEvents, std::vector<std::string>{"OrrinCapture::RoomClosed"});
    EXPECT_TRUE(bridge.calls.empty());
}

TEST_F(TandorComponentTest, WithoutHostInterfaceSendEventDoesNothing) {
    HostInterfaceService::Set(player, std::make_shared<testing::RecordingNativeInterface>());
    auto& component = scene().CreateObject("A").AddComponent<TandorComponent>();
    component.nativeInterface.reset();
    component.SendEvent("OrrinCapture::RoomClosed");
    EXPECT_TRUE(bridge.calls.empty());
    EXPECT_TRUE(bridge.errors.empty());
}

}  // namespace
}  // namespace orrin
