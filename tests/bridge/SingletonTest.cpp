#include <gtest/gtest.h>

#include "bridge/Singleton.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace orrin {
namespace {

using platform::SceneObject;

// Registers itself when created, as most controllers do.
class Registering : public Veranto::Tools::Singleton<Registering> {};

// Replaces the when-created step without calling the base: found by the first lookup instead.
class LookedUp : public Veranto::Tools::Singleton<LookedUp> {
protected:
    void Awake() override {}
};

class SingletonTest : public testing::EngineFixture {};

TEST_F(SingletonTest, OfTwoRegisteringComponentsTheOneCreatedLastWins) {
    scene().CreateObject("first").AddComponent<Registering>();
    Registering& second = scene().CreateObject("second").AddComponent<Registering>();
    EXPECT_TRUE(Registering::IsInit());
    EXPECT_EQ(Registering::Instance(), &second);
}

TEST_F(SingletonTest, NonRegisteringTypeIsNotInitUntilLookedUpAndThenTheFirstFoundIsUsed) {
    LookedUp& first = scene().CreateObject("first").AddComponent<LookedUp>();
    scene().CreateObject("second").AddComponent<LookedUp>();
    EXPECT_FALSE(LookedUp::IsInit());
    EXPECT_EQ(LookedUp::Instance(), &first);
    EXPECT_TRUE(LookedUp::IsInit());
}

// A lookup only finds: with no active instance it makes none, and only Instance complains.
TEST_F(SingletonTest, LookupSkipsInactiveObjectsAndMakesNothingWhenNoneIsActive) {
    SceneObject& hidden = scene().CreateObject("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<LookedUp>();
    const size_t objectsBefore = scene().objects().size();

    EXPECT_EQ(LookedUp::Find(), nullptr);
    EXPECT_TRUE(bridge.errors.empty());
    EXPECT_EQ(LookedUp::Instance(), nullptr);
    EXPECT_EQ(bridge.errors, std::vector<std::string>{"No LookedUp in the loaded scenes"});
    EXPECT_EQ(scene().objects().size(), objectsBefore);
    EXPECT_FALSE(LookedUp::IsInit());
}

TEST_F(SingletonTest, DestroyedInstanceIsNotInitAndTheNextLookupSearchesAgain) {
    SceneObject& first = scene().CreateObject("first");
    first.AddComponent<Registering>();
    SceneObject& spare = scene().CreateObject("spare");
    spare.SetActive(false);
    Registering& waiting = spare.AddComponent<Registering>();  // not awake yet: not registered
    first.Destroy();
    EXPECT_FALSE(Registering::IsInit());

    spare.SetActive(true);  // wakes and registers
    EXPECT_TRUE(Registering::IsInit());
    EXPECT_EQ(Registering::Instance(), &waiting);
}

TEST_F(SingletonTest, SceneReplacementEndsTheInstance) {
    scene().CreateObject("controller").AddComponent<Registering>();
    ASSERT_TRUE(Registering::IsInit());
    player.RegisterScene(3, "Other", [](platform::Scene& other) {
        other.CreateObject("controller").AddComponent<Registering>();
    });
    Registering* before = Registering::Instance();
    player.LoadScene(3);
    EXPECT_TRUE(Registering::IsInit());
    EXPECT_NE(Registering::Instance(), before);
}

}  // namespace
}  // namespace orrin
