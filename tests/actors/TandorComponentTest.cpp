#include "actors/TandorComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bridge/NativeInterface.h"
#include "capture/CaptureProcessManager.h"
#include "platform/scene/SceneObject.h"
#include "sensor/SensorCaptureManager.h"
#include "support/EngineFixture.h"
#include "support/RecordingNativeInterface.h"

namespace orrin {
namespace {

using platform::SceneObject;

enum class Expected { StateMachine, SensorController, Preset, OwnNew };

struct HostInterfaceCase {
    const char* name;
    bool withStateMachine;
    bool withSensorController;
    bool withPreset;
    Expected expected;
};

class TandorComponentHostTest : public testing::EngineFixture,
                                public ::testing::WithParamInterface<HostInterfaceCase> {};

TEST_P(TandorComponentHostTest, PicksTheSharedHostInterfaceAndEventsReachTheHost) {
    const HostInterfaceCase& c = GetParam();
    std::shared_ptr<INativeInterface> stateMachine;
    std::shared_ptr<INativeInterface> sensor;
    if (c.withStateMachine) {
        stateMachine =
            scene().CreateObject("Process").AddComponent<CaptureProcessManager>().NativeInterface;
    }
    if (c.withSensorController) {
        sensor =
            scene().CreateObject("Sensor").AddComponent<SensorCaptureManager>().nativeInterface;
    }
    auto preset = std::make_shared<testing::RecordingNativeInterface>();

    // Made asleep so a value can be in place before the creation hook runs.
    SceneObject& holder = scene().CreateObject("Component");
    holder.SetActive(false);
    auto& component = holder.AddComponent<TandorComponent>();
    if (c.withPreset) {
        component.nativeInterface = preset;
    }
    holder.SetActive(true);

    ASSERT_NE(component.nativeInterface, nullptr);
    switch (c.expected) {
        case Expected::StateMachine:
            EXPECT_EQ(component.nativeInterface, stateMachine);
            break;
        case Expected::SensorController:
            EXPECT_EQ(component.nativeInterface, sensor);
            break;
        case Expected::Preset:
            EXPECT_EQ(component.nativeInterface, preset);
            break;
        case Expected::OwnNew:
            EXPECT_NE(dynamic_cast<NativeInterface*>(component.nativeInterface.get()), nullptr);
            break;
    }

    component.SendEvent("OrrinCapture::RoomClosed");
    if (c.expected == Expected::Preset) {
        EXPECT_EQ(preset->analyticsEvents, std::vector<std::string>{"OrrinCapture::RoomClosed"});
        EXPECT_TRUE(bridge.calls.empty());
    } else {
        ASSERT_EQ(bridge.calls.size(), 1u);
        EXPECT_EQ(bridge.calls[0].method, "sendAnalyticsEvent");
        ASSERT_EQ(bridge.calls[0].args.size(), 1u);
        EXPECT_EQ(bridge.calls[0].args[0].string, "OrrinCapture::RoomClosed");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, TandorComponentHostTest,
    ::testing::Values(
        HostInterfaceCase{"StateMachineOnly", true, false, false, Expected::StateMachine},
        HostInterfaceCase{"SensorControllerOnly", false, true, false, Expected::SensorController},
        HostInterfaceCase{"StateMachineWinsOverSensor", true, true, false, Expected::StateMachine},
        HostInterfaceCase{"StateMachineWinsOverPreset", true, false, true, Expected::StateMachine},
        HostInterfaceCase{"NeitherKeepsThePreset", false, false, true, Expected::Preset},
        HostInterfaceCase{"NeitherMakesItsOwn", false, false, false, Expected::OwnNew}),
    [](const ::testing::TestParamInfo<HostInterfaceCase>& info) { return info.param.name; });

class TandorComponentTest : public testing::EngineFixture {};

TEST_F(TandorComponentTest, ComponentsOfACaptureSceneShareTheStateMachinesInterface) {
    auto& process = scene().CreateObject("Process").AddComponent<CaptureProcessManager>();
    auto& first = scene().CreateObject("A").AddComponent<TandorComponent>();
    auto& second = scene().CreateObject("B").AddComponent<TandorComponent>();
    EXPECT_EQ(first.nativeInterface, process.NativeInterface);
    EXPECT_EQ(second.nativeInterface, process.NativeInterface);
}

TEST_F(TandorComponentTest, WithoutHostInterfaceSendEventDoesNothing) {
    auto& component = scene().CreateObject("A").AddComponent<TandorComponent>();
    component.nativeInterface.reset();
    component.SendEvent("OrrinCapture::RoomClosed");
    EXPECT_TRUE(bridge.calls.empty());
    EXPECT_TRUE(bridge.errors.empty());
}

}  // namespace
}  // namespace orrin
