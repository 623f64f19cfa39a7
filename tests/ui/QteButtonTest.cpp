/*
 * Steps a countdown button through its fades, its filled animation and its ring, reading alpha,
 * activity and the state queries between frames. The fixture builds the button with a ring object
 * beneath it, wires the parts and leaves the button inactive, so a test begins from the hidden
 * state. Frame lengths are binary fractions such as 0.125, which add up exactly to the 0.25 second
 * fade. The last animation in the list decides how long the button counts as busy.
 */
#include <gtest/gtest.h>

#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"
#include "ui/CircularProgressBar.h"
#include "ui/QteButton.h"

namespace orrin {
namespace {

using platform::TweenAnimation;

// The countdown button of the corner step: a fading group, a ring, and a filled animation of
// two parts (a pop of the ring's scale, then a longer flash of its image).
class QteButtonTest : public testing::EngineFixture {
protected:
    QteButtonTest() {
        button.AddComponent<platform::CanvasGroup>();
        qte = &button.AddComponent<QteButton>();
        ring.FillingImage = &ringImage;
        qte->FillingProgressBar = &ring;
        // The longer part must stay last: after 0.5 seconds the scale is over while the fade still
        // runs, which is the moment the blocking test looks at.
        qte->ListFilledAnimations = {&Animation(TweenAnimation::Kind::Scale, 0.5f),
                                     &Animation(TweenAnimation::Kind::Fade, 1.0f)};
        button.SetActive(false);
    }
    TweenAnimation& Animation(TweenAnimation::Kind kind, float duration) {
        auto& animation = ringObject.AddComponent<TweenAnimation>();
        TweenAnimation::Settings settings;
        settings.kind = kind;
        // Both branches are wrapped in the same Ref type because the conditional needs one common
        // type for an image and a scene object.
        settings.target = kind == TweenAnimation::Kind::Fade
                              ? platform::Ref<platform::Object>(&ringImage)
                              : platform::Ref<platform::Object>(&ringObject);
        settings.from = kind == TweenAnimation::Kind::Fade
                            ? platform::TweenValue::Of(1.0f)
                            : platform::TweenValue::Of(platform::Vec3::one());
        settings.to = kind == TweenAnimation::Kind::Fade
                          ? platform::TweenValue::Of(0.0f)
                          : platform::TweenValue::Of(platform::Vec3{1.5f, 1.5f, 1.5f});
        settings.duration = duration;
        // Without this a part could start by itself and disturb the scale and colour before
        // StartFilledAnimation is called.
        settings.autoPlay = false;
        animation.Configure(settings);
        return animation;
    }
    float alpha() const { return button.GetComponent<platform::CanvasGroup>()->alpha(); }

    platform::SceneObject& button = scene().CreateObject("QteButton");
    // The parent's transform is used here, so button has to be declared before ringObject; members
    // are initialised in declaration order.
    platform::SceneObject& ringObject = scene().CreateObject("Ring", &button.transform());
    platform::Image& ringImage = ringObject.AddComponent<platform::Image>();
    CircularProgressBar& ring = ringObject.AddComponent<CircularProgressBar>();
    QteButton* qte = nullptr;
};

TEST_F(QteButtonTest, ShowAndHideFadeAndIgnoreRepeats) {
    qte->Show();
    EXPECT_TRUE(button.activeSelf());
    EXPECT_TRUE(qte->isShowing());
    EXPECT_EQ(alpha(), 0.0f);
    Frame(0.25f);
    EXPECT_FALSE(qte->isShowing());
    EXPECT_EQ(alpha(), 1.0f);
    qte->Show();  // already active
    EXPECT_FALSE(qte->isShowing());

    qte->Hide();
    EXPECT_TRUE(qte->isHiding());
    Frame(0.125f);
    qte->Hide();  // already hiding: the fade goes on
    // The two frames add up to 0.25 seconds, so the button is gone here only if the second Hide
    // did not start the fade over.
    Frame(0.125f);
    EXPECT_FALSE(button.activeSelf());
    EXPECT_FALSE(qte->isHiding());
    EXPECT_EQ(alpha(), 1.0f);  // ready for the next show
    qte->Hide();               // inactive
    EXPECT_FALSE(qte->isHiding());
}

TEST_F(QteButtonTest, HideStopsAShowFadeHalfWay) {
    qte->Show();
    Frame(0.125f);
    qte->Hide();
    EXPECT_FALSE(qte->isShowing());
    // The show had reached only half its time, yet Hide starts from full alpha and then takes the
    // whole 0.25 seconds.
    EXPECT_EQ(alpha(), 1.0f);
    Frames(2, 0.125f);
    EXPECT_FALSE(button.activeSelf());
}

TEST_F(QteButtonTest, FilledAnimationBlocksHideAndShowUntilItsLastPartEnds) {
    qte->Show();
    Frame(0.25f);
    qte->StartFilledAnimation();
    EXPECT_TRUE(qte->isShowingFilledAnimation());
    qte->Hide();  // ignored: the button stays
    EXPECT_FALSE(qte->isHiding());
    Frame(0.5f);
    EXPECT_TRUE(qte->isShowingFilledAnimation());  // the first part is over, not the last
    qte->Hide();
    Frame(0.5f);
    // One second has passed and the button is still there, so the Hide calls made meanwhile were
    // dropped, not kept for later.
    EXPECT_TRUE(button.activeSelf());
    EXPECT_FALSE(qte->isShowingFilledAnimation());
    // Both parts are back at their start.
    EXPECT_EQ(ringObject.transform().localScale(), platform::Vec3::one());
    EXPECT_EQ(ringImage.color().a, 1.0f);

    qte->Hide();
    Frame(0.25f);
    EXPECT_FALSE(button.activeSelf());
}

TEST_F(QteButtonTest, FilledAnimationThatLosesItsLastPartNoLongerBlocks) {
    qte->Show();
    Frame(0.25f);
    qte->StartFilledAnimation();
    // No frame has run since the start, so the half-second scale part is unfinished; losing the
    // last part alone is enough to unblock Hide.
    platform::SceneObject::Destroy(*qte->ListFilledAnimations.back());
    EXPECT_FALSE(qte->isShowingFilledAnimation());
    qte->Hide();
    EXPECT_TRUE(qte->isHiding());
}

TEST_F(QteButtonTest, EmptyFilledAnimationListNeverBlocks) {
    qte->ListFilledAnimations.clear();
    qte->StartFilledAnimation();
    EXPECT_FALSE(qte->isShowingFilledAnimation());
    qte->Show();
    EXPECT_TRUE(qte->isShowing());
}

TEST_F(QteButtonTest, RingFillsAsTheRemainingTimeRunsOut) {
    struct Case {
        float remaining;
        float total;
        float fill;
    };
    // The fill is the share of time used up: with 1.5 of 3 seconds remaining it is 1 - 1.5 / 3 =
    // 0.5.
    const Case cases[] = {{3.0f, 3.0f, 0.0f}, {1.5f, 3.0f, 0.5f}, {0.0f, 3.0f, 1.0f}};
    for (const Case& c : cases) {
        qte->SetProgress(c.remaining, c.total);
        EXPECT_FLOAT_EQ(ringImage.fillAmount(), c.fill) << c.remaining;
    }
    // A total of 0 gives no ratio, so the call reports one error and the ring still reads 1, as
    // after the last case.
    qte->SetProgress(1.0f, 0.0f);  // no countdown to measure against
    EXPECT_FLOAT_EQ(ringImage.fillAmount(), 1.0f);
    EXPECT_EQ(bridge.errors.size(), 1u);
}

}  // namespace
}  // namespace orrin
