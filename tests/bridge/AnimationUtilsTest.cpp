#include <gtest/gtest.h>

#include "bridge/AnimationUtils.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"

namespace orrin {
namespace {

using platform::CanvasGroup;
using platform::Image;

class AnimationUtilsTest : public testing::EngineFixture {
protected:
    bool active(const platform::Component& c) const { return c.gameObject().activeSelf(); }

    // A fade may deactivate these objects but does not destroy them, so the references stay usable
    // after it ends.
    CanvasGroup& group = scene().CreateObject("group").AddComponent<CanvasGroup>();
    Image& image = scene().CreateObject("image").AddComponent<Image>();
};

TEST_F(AnimationUtilsTest, GroupFadeOutEndsActiveOrInactive) {
    struct Case {
        bool shouldDisable;
        bool activeAtEnd;
        float alphaAtEnd;
    };
    // Without shouldDisable the group stays active at alpha 0. With it the group is inactive after
    // 0.25 s and its alpha is back at 1.
    for (const Case c : {Case{false, true, 0.0f}, Case{true, false, 1.0f}}) {
        group.gameObject().SetActive(true);
        // 0.3 is neither end of the fade, so the 1 read below can only come from FadeOut itself.
        group.SetAlpha(0.3f);
        AnimationUtils::FadeOut(group, c.shouldDisable);
        EXPECT_EQ(group.alpha(), 1.0f);  // every fade-out starts from fully shown
        Frame(0.125f);
        EXPECT_GT(group.alpha(), 0.0f);
        EXPECT_LT(group.alpha(), 1.0f);
        EXPECT_TRUE(active(group));
        Frame(0.125f);
        EXPECT_EQ(active(group), c.activeAtEnd) << c.shouldDisable;
        EXPECT_EQ(group.alpha(), c.alphaAtEnd) << c.shouldDisable;
    }
}

TEST_F(AnimationUtilsTest, FadeInActivatesAndRisesFromZero) {
    // Both start inactive, so the checks before the first frame show that FadeIn activates at
    // once.
    group.gameObject().SetActive(false);
    image.gameObject().SetActive(false);
    AnimationUtils::FadeIn(group);
    AnimationUtils::FadeIn(image);
    EXPECT_TRUE(active(group));
    EXPECT_TRUE(active(image));
    EXPECT_EQ(group.alpha(), 0.0f);
    EXPECT_EQ(image.color().a, 0.0f);
    Frame(AnimationUtils::ANIMATION_MEDIUM_DURATION);
    EXPECT_EQ(group.alpha(), 1.0f);
    EXPECT_EQ(image.color().a, 1.0f);
}

// A group faded back in while it was fading out to inactive stays shown: the old fade no
// longer switches it off when its time is up.
TEST_F(AnimationUtilsTest, AGroupFadedBackInWhileFadingOutStaysShown) {
    for (const bool scheduled : {false, true}) {
        group.gameObject().SetActive(true);
        if (scheduled) {
            AnimationUtils::ScheduleFadeOut(group, true, 0.1f);
        } else {
            AnimationUtils::FadeOut(group, true);
        }
        Frame(0.125f);
        AnimationUtils::FadeIn(group);
        Frame(AnimationUtils::ANIMATION_MEDIUM_DURATION);
        Frame(AnimationUtils::ANIMATION_MEDIUM_DURATION);
        EXPECT_TRUE(active(group)) << scheduled;
        EXPECT_EQ(group.alpha(), 1.0f) << scheduled;
    }
}

TEST_F(AnimationUtilsTest, ImageFadeOutKeepsItsColourAndMayDeactivate) {
    struct Case {
        bool shouldDisable;
        bool activeAtEnd;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        image.gameObject().SetActive(true);
        // Four different channel values show that only alpha moves. Unlike the group in the test
        // above, the image keeps alpha 0 even when it is deactivated.
        image.SetColor({0.2f, 0.4f, 0.6f, 0.8f});
        AnimationUtils::FadeOut(image, c.shouldDisable);
        Frame(0.25f);
        EXPECT_EQ(image.color(), (platform::Color{0.2f, 0.4f, 0.6f, 0.0f}));
        EXPECT_EQ(active(image), c.activeAtEnd);
    }
}

TEST_F(AnimationUtilsTest, ScheduledFadeOutWaitsAndStaysValidAfterItEnds) {
    platform::Tween fade = AnimationUtils::ScheduleFadeOut(group, true, 1.0f);
    // Four frames of 0.25 s use up the 1 s delay exactly, so nothing has changed yet; the fifth
    // frame covers the whole fade.
    Frames(4, 0.25f);
    EXPECT_EQ(group.alpha(), 1.0f);
    EXPECT_TRUE(active(group));
    Frame(0.25f);
    EXPECT_EQ(group.alpha(), 0.0f);
    EXPECT_FALSE(active(group));
    // A finished tween still counts as active until Kill, so its holder can go on asking it for
    // its state.
    EXPECT_TRUE(fade.IsActive());
    EXPECT_TRUE(fade.IsComplete());
    fade.Kill();
    EXPECT_FALSE(fade.IsActive());
}

TEST_F(AnimationUtilsTest, ScheduledFadeOutCompletedEarlyHidesAtOnce) {
    platform::Tween fade = AnimationUtils::ScheduleFadeOut(group, true, 3.0f);
    Frame(0.5f);
    // At 0.5 s the 3 s delay is still running. Complete skips the rest of the delay and the fade,
    // and also deactivates the object without another frame.
    fade.Complete();
    EXPECT_EQ(group.alpha(), 0.0f);
    EXPECT_FALSE(active(group));
}

}  // namespace
}  // namespace orrin
