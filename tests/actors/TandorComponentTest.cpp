#include "actors/TandorComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bridge/HostInterfaceService.h"
#include "bridge/NativeInterface.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"
#include "support/RecordingNativeInterface.h"

namespace orrin {
namespace {

class TandorComponentTest : public testing::EngineFixture {};

TEST_F(TandorComponentTest, EventsReachTheHostThroughThePlayersInterface) {
    // Nothing set: the interface over the player's bridge.
    auto& plain = scene().CreateObject("A").AddComponent<TandorComponent>();
    // The cast also yields null for an empty pointer, so this covers a missing interface as well
    // as one of another type.
    ASSERT_NE(dynamic_cast<NativeInterface*>(plain.nativeInterface.get()), nullptr);
    plain.SendEvent("OrrinCapture::RoomClosed");
    ASSERT_EQ(bridge.calls.size(), 1u);
    EXPECT_EQ(bridge.calls[0].method, "sendAnalyticsEvent");
    ASSERT_EQ(bridge.calls[0].args.size(), 1u);
    EXPECT_EQ(bridge.calls[0].args[0].string, "OrrinCapture::RoomClosed");

    // Set by the scene's builder: components made afterwards share it.
    auto recording = std::make_shared<testing::RecordingNativeInterface>();
    HostInterfaceService::Set(player, recording);
    auto& first = scene().CreateObject("B").AddComponent<TandorComponent>();
    auto& second = scene().CreateObject("C").AddComponent<TandorComponent>();
    EXPECT_EQ(first.nativeInterface, recording);
    EXPECT_EQ(second.nativeInterface, recording);
    first.SendEvent("OrrinCapture::RoomClosed");
    EXPECT_EQ(recording->analyticsEvents, std::vector<std::string>{"OrrinCapture::RoomClosed"});
    // Still the single call made by the first component, so the registered interface replaced the
    // bridge and wasn't added beside it.
    EXPECT_EQ(bridge.calls.size(), 1u);
}

TEST_F(TandorComponentTest, WithoutHostInterfaceSendEventDoesNothing) {
    auto& component = scene().CreateObject("A").AddComponent<TandorComponent>();
    // An empty interface is a permitted state: the event is dropped without a call or an error.
    component.nativeInterface.reset();
    component.SendEvent("OrrinCapture::RoomClosed");
    EXPECT_TRUE(bridge.calls.empty());
    EXPECT_TRUE(bridge.errors.empty());
}

}  // namespace
}  // namespace orrin
