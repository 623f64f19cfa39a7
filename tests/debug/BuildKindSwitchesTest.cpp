// The components that keep or drop an object by the kind of build.

#include <gtest/gtest.h>

#include "debug/DisableInEditor.h"
#include "debug/DisableOnAwake.h"
#include "debug/OnlyInDebug.h"
#include "debug/OnlyInEditor.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace orrin {
namespace {

// An engine of either build kind, one empty scene loaded.
struct SwitchesEngine {
    explicit SwitchesEngine(bool developmentBuild)
        : player(Settings(developmentBuild), bridge), scope(player) {
        player.RegisterScene(0, "Test", [](platform::Scene&) {});
        player.LoadScene(0);
    }
    static platform::PlayerSettings Settings(bool developmentBuild) {
        platform::PlayerSettings settings;
        settings.dataDir = "/nonexistent";
        settings.developmentBuild = developmentBuild;
        return settings;
    }
    // An active object with the switch T, after the frame that starts it.
    template <class T>
    platform::SceneObject& StartedObjectWith() {
        platform::SceneObject& object = platform::SceneObject::Create("Switched");
        object.AddComponent<T>();
        player.RunFrame(1.0f / 60.0f);
        return object;
    }

    testing::RecordingBridge bridge;
    platform::Player player;
    platform::Player::Scope scope;
};

TEST(BuildKindSwitchesTest, WhatEachKeepsInEachBuild) {
    for (const bool development : {false, true}) {
        SCOPED_TRACE(development ? "development build" : "release build");
        SwitchesEngine engine(development);
        EXPECT_EQ(engine.StartedObjectWith<OnlyInDebug>().activeSelf(), development);
        EXPECT_FALSE(engine.StartedObjectWith<OnlyInEditor>().activeSelf());
        EXPECT_FALSE(engine.StartedObjectWith<DisableOnAwake>().activeSelf());
        EXPECT_TRUE(engine.StartedObjectWith<DisableInEditor>().activeSelf());
        EXPECT_TRUE(engine.bridge.errors.empty());
    }
}

TEST(BuildKindSwitchesTest, OnlyInDebugActsWhenStartedNotWhenCreated) {
    SwitchesEngine engine(false);
    platform::SceneObject& object = platform::SceneObject::Create("Switched");
    object.AddComponent<OnlyInDebug>();
    EXPECT_TRUE(object.activeSelf()) << "until the first frame";
    engine.player.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(object.activeSelf());
}

TEST(BuildKindSwitchesTest, DisableOnAwakeHidesAnObjectLaidOutActiveOnlyOnce) {
    SwitchesEngine engine(true);
    platform::SceneObject& object = platform::SceneObject::Create("Switched");
    object.AddComponent<DisableOnAwake>();
    EXPECT_FALSE(object.activeSelf());
    object.SetActive(true);
    engine.player.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(object.activeSelf()) << "shown again, it stays";
}

}  // namespace
}  // namespace orrin
