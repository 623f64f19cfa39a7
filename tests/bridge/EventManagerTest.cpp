/*
 * Registers callbacks under event names, triggers the names and compares the order in which the
 * callbacks wrote to a shared list. The calls are static and work through a manager component in
 * the current scene, so a test adds one first unless its absence is the point. Listeners belong to
 * that manager and go when its scene is replaced.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/EventManager.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace orrin {
namespace {

using ::testing::ElementsAre;

class EventManagerTest : public testing::EngineFixture {
protected:
    void AddManager() { scene().CreateObject("EventManager").AddComponent<EventManager>(); }
    std::vector<std::string> heard;
    // Only the addresses matter: a listener is identified by event name and key together, so keyA
    // can be used under two names.
    int keyA = 0;
    int keyB = 0;
};

TEST_F(EventManagerTest, ListenersRunInTheOrderTheyWereAdded) {
    AddManager();
    EventManager::StartListening("Ping", &keyA, [this] { heard.push_back("a"); });
    EventManager::StartListening("Ping", &keyB, [this] { heard.push_back("b"); });
    EventManager::StartListening("Other", &keyA, [this] { heard.push_back("other"); });
    EventManager::TriggerEvent("Ping");
    EXPECT_THAT(heard, ElementsAre("a", "b"));
}

TEST_F(EventManagerTest, StopListeningRemovesOnlyThatListener) {
    AddManager();
    EventManager::StartListening("Ping", &keyA, [this] { heard.push_back("a"); });
    EventManager::StartListening("Ping", &keyB, [this] { heard.push_back("b"); });
    EventManager::StopListening("Ping", &keyA);
    EventManager::TriggerEvent("Ping");
    EXPECT_THAT(heard, ElementsAre("b"));
}

TEST_F(EventManagerTest, TriggeringANameNobodyListensToDoesNothing) {
    AddManager();
    EventManager::TriggerEvent("Nobody");
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(bridge.errors.empty());
}

TEST_F(EventManagerTest, ListenerMayStopListeningWhileTheEventRuns) {
    AddManager();
    // The listener removes itself while the event is being delivered. The first trigger must still
    // reach b after a has gone, and the second reaches b alone, which gives a, b, b.
    EventManager::StartListening("Ping", &keyA, [this] {
        heard.push_back("a");
        EventManager::StopListening("Ping", &keyA);
    });
    EventManager::StartListening("Ping", &keyB, [this] { heard.push_back("b"); });
    EventManager::TriggerEvent("Ping");
    EventManager::TriggerEvent("Ping");
    EXPECT_THAT(heard, ElementsAre("a", "b", "b"));
}

TEST_F(EventManagerTest, WithoutAManagerEachCallWritesOneErrorLineAndDoesNothing) {
    EventManager::StartListening("Ping", &keyA, [this] { heard.push_back("a"); });
    // The failed StartListening is not remembered for later; it leaves one error line and the
    // callback never runs.
    EXPECT_EQ(bridge.errors.size(), 1u);
    EventManager::TriggerEvent("Ping");
    EXPECT_EQ(bridge.errors.size(), 2u);
    EventManager::StopListening("Ping", &keyA);  // never searches, so no line
    EXPECT_EQ(bridge.errors.size(), 2u);
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventManagerTest, ManagerOfAReplacedSceneIsFoundAgainInTheNewOne) {
    AddManager();
    EventManager::StartListening("Ping", &keyA, [this] { heard.push_back("old"); });
    // The new scene brings its own manager, so a missing error line after the trigger means that
    // this one was found and not the manager of the old scene.
    player.RegisterScene(4, "Next", [](platform::Scene& next) {
        next.CreateObject("EventManager").AddComponent<EventManager>();
    });
    player.LoadScene(4);
    EventManager::TriggerEvent("Ping");
    EXPECT_TRUE(heard.empty()) << "listeners of the old scene went with it";
    EXPECT_TRUE(bridge.errors.empty());
}

}  // namespace
}  // namespace orrin
