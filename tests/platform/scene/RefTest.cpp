#include <gtest/gtest.h>

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace orrin::platform {
namespace {

class RefTest : public testing::EngineFixture {};

TEST_F(RefTest, ReadsAsNoneTheMomentItsTargetIsDestroyed) {
    SceneObject& object = scene().CreateObject("a");
    Text& text = object.AddComponent<Text>();
    Ref<SceneObject> objectRef(object);
    Ref<Text> textRef(text);
    // A ref to a derived type converts to one of its base and keeps following the same target.
    Ref<Component> baseRef = textRef;
    ASSERT_TRUE(objectRef);
    ASSERT_EQ(baseRef.get(), &text);

    object.Destroy();
    EXPECT_FALSE(objectRef);
    EXPECT_TRUE(objectRef == nullptr);
    EXPECT_EQ(textRef.get(), nullptr);
    EXPECT_EQ(baseRef.get(), nullptr);
    Frame();  // memory freed; the refs still answer safely
    EXPECT_EQ(textRef.get(), nullptr);
}

TEST_F(RefTest, DestroyingAComponentLeavesItsObjectAlive) {
    SceneObject& object = scene().CreateObject("a");
    Ref<Text> text(object.AddComponent<Text>());
    // This static form takes a component and removes just that one, unlike the member Destroy(),
    // which ends the whole object.
    SceneObject::Destroy(*text);
    EXPECT_FALSE(text);
    // Lookups miss the component before any frame has run; the component list is checked after
    // one.
    EXPECT_EQ(object.GetComponent<Text>(), nullptr);
    Frame();
    EXPECT_TRUE(object.components().empty());
}

TEST_F(RefTest, ChildrenOfADestroyedObjectReadAsNoneToo) {
    SceneObject& parent = scene().CreateObject("parent");
    Ref<SceneObject> child(scene().CreateObject("child", &parent.transform()));
    parent.Destroy();
    EXPECT_FALSE(child);
}

TEST_F(RefTest, RefMadeFromADestroyedObjectIsNone) {
    SceneObject& object = scene().CreateObject("a");
    object.Destroy();
    // The address is still usable because no frame has run since Destroy(), but the new ref must
    // notice the destroyed state.
    Ref<SceneObject> late(&object);
    EXPECT_FALSE(late);
}

TEST_F(RefTest, CopiesAndMovesFollowTheSameTarget) {
    SceneObject& object = scene().CreateObject("a");
    Ref<SceneObject> first(object);
    Ref<SceneObject> copy = first;
    Ref<SceneObject> moved = std::move(first);
    EXPECT_EQ(copy, moved);
    object.Destroy();
    EXPECT_FALSE(copy);
    EXPECT_FALSE(moved);
}

TEST_F(RefTest, ReplacedSceneLeavesEveryRefToItsObjectsNone) {
    Ref<SceneObject> old(scene().CreateObject("old"));
    player.RegisterScene(1, "Next", [](Scene& next) { next.CreateObject("new"); });
    player.LoadScene(1);
    EXPECT_FALSE(old);
    EXPECT_NE(player.FindObject("new"), nullptr);
    EXPECT_EQ(player.FindObject("old"), nullptr);
    // LoadScene replaces the loaded scene instead of adding to it, so one scene remains.
    EXPECT_EQ(player.scenes().size(), 1u);
    EXPECT_EQ(player.activeScene()->index(), 1);
}

using RefDeathTest = RefTest;

TEST_F(RefDeathTest, FollowingARefWithoutTargetStopsNamingItsType) {
    if (!kRefsChecked) {
        GTEST_SKIP() << "release builds do not check";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // the engine runs worker threads
    SceneObject& object = scene().CreateObject("a");
    Text& text = object.AddComponent<Text>();
    Ref<Text> textRef(text);
    Ref<Component> componentRef(text);
    Ref<SceneObject> unset;
    object.Destroy();

    EXPECT_DEATH(textRef->SetText("lost"),
                 "Ref<orrin::platform::Text> followed after its target was destroyed");
    EXPECT_DEATH((*componentRef).SetEnabled(false),
                 "Ref<orrin::platform::Component> followed after its target was destroyed");
    EXPECT_DEATH(unset->SetActive(false),
                 "Ref<orrin::platform::SceneObject> followed while it has no target");
}

}  // namespace
}  // namespace orrin::platform
