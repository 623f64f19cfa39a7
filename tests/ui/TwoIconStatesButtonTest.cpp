/*
 * Checks a button that swaps between two sprites and plays a short animation on each change. Make
 * builds a fully wired button in an inactive object and then activates it, so the first sprite can
 * be chosen from the starting state. The tests then toggle it, both wired and bare, and compare
 * the state, the sprite, the animation and the reported errors.
 */
#include <gtest/gtest.h>

#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"
#include "ui/TwoIconStatesButton.h"

namespace orrin {
namespace {

// The flash button: a pop of its icon plays on each change.
class TwoIconStatesButtonTest : public testing::EngineFixture {
protected:
    TwoIconStatesButton& Make(bool startEnabled) {
        platform::SceneObject& object = scene().CreateObject("FlashButton");
        object.SetActive(false);  // wired before it wakes, as a scene would
        auto& icon = object.AddComponent<platform::Image>();
        auto& pop = object.AddComponent<platform::TweenAnimation>();
        platform::TweenAnimation::Settings settings;
        settings.kind = platform::TweenAnimation::Kind::Scale;
        // The pop grows from 0.8 to full size, so the icon is back at its normal scale when the
        // animation ends.
        settings.from = platform::TweenValue::Of(platform::Vec3{0.8f, 0.8f, 0.8f});
        settings.to = platform::TweenValue::Of(platform::Vec3::one());
        settings.duration = 0.25f;
        settings.autoPlay = false;
        pop.Configure(settings);
        auto& button = object.AddComponent<TwoIconStatesButton>();
        button.Icon = &icon;
        button.ChangeAnimation = &pop;
        button.EnabledSprite = "flash_on";
        button.DisabledSprite = "flash_off";
        // The state has to be set before the object is activated below, because the test expects
        // the matching sprite right after Make returns, with no toggle and no frame.
        button.IsEnabled = startEnabled;
        object.SetActive(true);
        return button;
    }
};

TEST_F(TwoIconStatesButtonTest, IconFollowsTheStateFromTheStartAndOnEachToggle) {
    for (const bool startEnabled : {true, false}) {
        TwoIconStatesButton& button = Make(startEnabled);
        const auto& icon = *button.Icon;
        EXPECT_EQ(icon.sprite(), startEnabled ? "flash_on" : "flash_off");
        button.Toggle();
        EXPECT_EQ(button.IsEnabled, !startEnabled);
        EXPECT_EQ(icon.sprite(), startEnabled ? "flash_off" : "flash_on");
        EXPECT_TRUE(button.ChangeAnimation->IsPlaying());
        // One frame as long as the animation finishes it, so the second Toggle has to start it
        // anew for the last check to hold.
        Frame(0.25f);
        EXPECT_FALSE(button.ChangeAnimation->IsPlaying());
        button.Toggle();
        EXPECT_EQ(button.IsEnabled, startEnabled);
        EXPECT_EQ(icon.sprite(), startEnabled ? "flash_on" : "flash_off");
        EXPECT_TRUE(button.ChangeAnimation->IsPlaying());  // played again from its start
    }
}

TEST_F(TwoIconStatesButtonTest, StateStillFlipsWithoutAnIconOrAnimation) {
    // This object is active already, so the component wakes with nothing wired and reports its
    // first error at once.
    auto& button = scene().CreateObject("Bare").AddComponent<TwoIconStatesButton>();
    EXPECT_EQ(bridge.errors.size(), 1u);
    button.Toggle();
    // The state starts out enabled by default, so one toggle leaves it false; the missing parts
    // cost a second error but do not stop the flip.
    EXPECT_FALSE(button.IsEnabled);
    EXPECT_EQ(bridge.errors.size(), 2u);
}

}  // namespace
}  // namespace orrin
