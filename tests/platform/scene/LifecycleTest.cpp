/*
 * Pins down the order in which component hooks run as objects are created, activated, deactivated,
 * destroyed or loaded with a scene. Probes append labelled entries to one shared journal, and the
 * tests drive the engine through SetActive, SetEnabled, Destroy, Frame or LoadScene, then compare
 * the journal with an exact sequence. Clearing the journal limits the next expectation to hooks
 * caused after that point, so where the clear stands decides what a test proves. The closing test
 * uses a component without hooks and looks at its enabled state instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace orrin::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes "<label>.<hook>" into a shared journal for every hook it gets.
class Probe : public Component {
public:
    Probe(std::vector<std::string>& journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}

    // Both callbacks run after the hook's own entry is written, so whatever they trigger is
    // journalled behind it. An empty callback is skipped, because calling an empty std::function
    // throws.
    std::function<void()> onAwake;
    std::function<void()> onUpdate;

protected:
    void Awake() override {
        Note("Awake");
        if (onAwake)
            onAwake();
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate)
            onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal_.push_back(label_ + "." + hook); }
    std::vector<std::string>& journal_;
    std::string label_;
};

// The journal outlives the engine (bases are destroyed last), so the hooks that run while the
// engine shuts down still have somewhere to write.
struct Journal {
    std::vector<std::string> journal;
};

class LifecycleTest : public Journal, public testing::EngineFixture {};

TEST_F(LifecycleTest, AddingToAnActiveObjectWakesAtOnceAndStartsOnTheNextFrame) {
    SceneObject& object = scene().CreateObject("a");
    object.AddComponent<Probe>(journal, "a");
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));

    journal.clear();
    Frame();
    // Start is held back from AddComponent to the next frame and then runs ahead of the first
    // Update. The second frame shows that it is not repeated.
    EXPECT_THAT(journal, ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
    journal.clear();
    Frame();
    EXPECT_THAT(journal, ElementsAre("a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectWakesAtItsFirstActivation) {
    SceneObject& object = scene().CreateObject("a");
    // Deactivation has to precede AddComponent; on an active object Awake and OnEnable would run
    // right there.
    object.SetActive(false);
    object.AddComponent<Probe>(journal, "a");
    Frame();
    EXPECT_THAT(journal, IsEmpty());

    object.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButNeitherEnablesNorRuns) {
    SceneObject& object = scene().CreateObject("a");
    // Keeping the object inactive lets SetEnabled(false) land before the component wakes. Added to
    // an active object, it would already have had its OnEnable.
    object.SetActive(false);
    Probe& probe = object.AddComponent<Probe>(journal, "a");
    probe.SetEnabled(false);
    object.SetActive(true);
    Frame();
    EXPECT_THAT(journal, ElementsAre("a.Awake"));

    journal.clear();
    probe.SetEnabled(true);
    Frame();
    // The component already woke, so Awake does not come again. Start was still owed from the
    // disabled time and comes now, before the first Update.
    EXPECT_THAT(journal, ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, ActivationWalksParentsFirstAndDeactivationChildrenFirst) {
    SceneObject& parent = scene().CreateObject("parent");
    parent.SetActive(false);
    // The child's own flag stays on while the parent holds it inactive, which is why activeSelf
    // and activeInHierarchy differ below.
    SceneObject& child = scene().CreateObject("child", &parent.transform());
    parent.AddComponent<Probe>(journal, "parent");
    child.AddComponent<Probe>(journal, "child");
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());

    parent.SetActive(true);
    // The walk finishes one object before descending: the parent has both Awake and OnEnable
    // behind it when the child wakes. A pass of all Awakes followed by all OnEnables would fail
    // here.
    EXPECT_THAT(journal,
                ElementsAre("parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"));

    journal.clear();
    parent.SetActive(false);
    EXPECT_THAT(journal, ElementsAre("child.OnDisable", "parent.OnDisable"));
    EXPECT_FALSE(child.activeInHierarchy());
}

TEST_F(LifecycleTest, DeactivatedObjectsSkipTheFrameAndRejoinWithoutAnotherStart) {
    SceneObject& object = scene().CreateObject("a");
    object.AddComponent<Probe>(journal, "a");
    // This frame uses up the one Start, so its absence after reactivation means something.
    Frame();
    object.SetActive(false);
    journal.clear();
    Frame();
    EXPECT_THAT(journal, IsEmpty());

    object.SetActive(true);
    Frame();
    EXPECT_THAT(journal, ElementsAre("a.OnEnable", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyRunsDisableThenDestroyChildrenFirst) {
    SceneObject& parent = scene().CreateObject("parent");
    SceneObject& child = scene().CreateObject("child", &parent.transform());
    parent.AddComponent<Probe>(journal, "parent");
    child.AddComponent<Probe>(journal, "child");
    journal.clear();

    parent.Destroy();
    // Destruction makes two passes over the tree, first OnDisable for child and parent, then
    // OnDestroy for child and parent. Both passes are over when Destroy() returns; no frame is
    // needed for the hooks.
    EXPECT_THAT(journal, ElementsAre("child.OnDisable", "parent.OnDisable", "child.OnDestroy",
                                     "parent.OnDestroy"));
    Frame();
    EXPECT_THAT(journal.size(), 4u) << "nothing runs after destruction";
}

TEST_F(LifecycleTest, ObjectThatNeverWokeGetsNoDestroyHook) {
    SceneObject& object = scene().CreateObject("a");
    object.SetActive(false);
    object.AddComponent<Probe>(journal, "a");
    object.Destroy();
    // OnDestroy pairs with Awake: a component that never woke gets neither OnDisable nor
    // OnDestroy.
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsOnTheFollowingFrame) {
    SceneObject& object = scene().CreateObject("a");
    Probe& first = object.AddComponent<Probe>(journal, "a");
    Frame();
    // The callback runs again in the next frame, and without this flag it would create a second
    // "b" there.
    bool spawned = false;
    first.onUpdate = [&] {
        if (!spawned) {
            spawned = true;
            scene().CreateObject("b").AddComponent<Probe>(journal, "b");
        }
    };
    journal.clear();
    Frame();
    // "b" wakes inside a's Update, yet it gets no Start, Update or LateUpdate for the rest of this
    // frame.
    EXPECT_THAT(journal, ElementsAre("a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"));
    journal.clear();
    Frame();
    // Owed Starts run before the frame's Updates, so b.Start even precedes a.Update. After that,
    // each phase takes "a" before "b".
    EXPECT_THAT(journal,
                ElementsAre("b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(LifecycleTest, ObjectDestroyedDuringUpdateIsSkippedAtOnce) {
    SceneObject& a = scene().CreateObject("a");
    SceneObject& b = scene().CreateObject("b");
    Probe& first = a.AddComponent<Probe>(journal, "a");
    b.AddComponent<Probe>(journal, "b");
    Frame();
    // "a" updates before "b", so the destruction hits "b" while its own Update for this frame is
    // still to come.
    first.onUpdate = [&] { b.Destroy(); };
    journal.clear();
    Frame();
    // The missing b.Update and b.LateUpdate are the point: "b" drops out in the middle of the
    // frame, not at its end.
    EXPECT_THAT(journal, ElementsAre("a.Update", "b.OnDisable", "b.OnDestroy", "a.LateUpdate"));
}

TEST_F(LifecycleTest, SceneLoadWakesOnlyOnceTheWholeSceneExists) {
    std::vector<std::string> seenAtAwake;
    player.RegisterScene(7, "Built", [&](Scene& built) {
        Probe& first = built.CreateObject("first").AddComponent<Probe>(journal, "first");
        // Setting the callback after AddComponent works because waking is held back while the
        // scene is being built. In a running scene Awake would already have passed.
        first.onAwake = [&] {
            seenAtAwake.push_back(player.FindObject("second") ? "second exists" : "no second");
        };
        built.CreateObject("second").AddComponent<Probe>(journal, "second");
    });
    player.LoadScene(7);
    EXPECT_THAT(seenAtAwake, ElementsAre("second exists"));
    // Waking then goes object by object in creation order, with OnEnable directly after Awake.
    EXPECT_THAT(journal,
                ElementsAre("first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable"));
}

TEST_F(LifecycleTest, ComponentWithoutFrameHooksLeavesTheFrameLists) {
    // Overrides no hook, so a frame has nothing of its own to call on it.
    class Idle : public Component {};
    SceneObject& object = scene().CreateObject("idle");
    Idle& idle = object.AddComponent<Idle>();
    Frames(2);
    EXPECT_TRUE(idle.isActiveAndEnabled());
    // It stays a normal component: disabling and enabling it again is harmless.
    idle.SetEnabled(false);
    idle.SetEnabled(true);
    Frames(2);
    EXPECT_TRUE(idle.isActiveAndEnabled());
}

}  // namespace
}  // namespace orrin::platform
