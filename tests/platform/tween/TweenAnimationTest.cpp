#include <gtest/gtest.h>

#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace orrin::platform {
namespace {

// A page that slides up from y = -100 to 0 over one second, as a scene would set it up.
class TweenAnimationTest : public testing::EngineFixture {
protected:
    // The members below are initialised before this body runs, so the page and its components
    // already exist here. The position starts at y = 50, which is neither end of the slide, so a
    // test can tell an untouched page from a started or finished one.
    TweenAnimationTest() {
        rect.SetAnchoredPosition({7.0f, 50.0f});
        TweenAnimation::Settings settings;
        settings.kind = TweenAnimation::Kind::AnchoredPosition;
        settings.from = TweenValue::Of(Vec2{7.0f, -100.0f});
        settings.to = TweenValue::Of(Vec2{7.0f, 0.0f});
        settings.duration = 1.0f;
        settings.ease = Ease::Linear;
        settings.autoPlay = false;
        animation.Configure(settings);
        animation.onComplete.AddListener([this] { ++completions; });
    }
    float y() const { return rect.anchoredPosition().y; }

    SceneObject& page = scene().CreateObject("page");
    RectTransform& rect = page.AddComponent<RectTransform>();
    TweenAnimation& animation = page.AddComponent<TweenAnimation>();
    int completions = 0;
};

TEST_F(TweenAnimationTest, RestartsAsOftenAsItIsAskedAndRaisesEachEnd) {
    Frames(3, 0.5f);
    EXPECT_EQ(y(), 50.0f);  // no autoplay: untouched
    animation.Restart();
    EXPECT_EQ(y(), -100.0f);
    Frame(0.5f);
    EXPECT_NEAR(y(), -50.0f, 1e-4f);
    Frame(0.5f);
    EXPECT_EQ(y(), 0.0f);
    EXPECT_EQ(completions, 1);

    // Play resumes but does not replay, so the count stays at 1 until the Restart below brings it
    // to 2.
    animation.Play();  // finished: stays finished
    Frame(0.5f);
    EXPECT_EQ(y(), 0.0f);
    animation.Restart();
    Frames(2, 0.5f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenAnimationTest, RewindFromItsOwnEndShowsTheStartAgain) {
    // The way a countdown button resets its filled animation once it has played.
    animation.onComplete.AddListener([this] { animation.Rewind(); });
    // The fixture's listener was added first, so the completion is counted before this test's
    // listener rewinds. The rewind then has to win over the end value of 0 that the same frame has
    // just set.
    animation.Restart();
    Frames(2, 0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(y(), -100.0f);
    // Rewinding also leaves the animation paused: a further second passes without movement, and
    // only Play sets it going from -100.
    Frames(2, 0.5f);
    EXPECT_EQ(y(), -100.0f);
    animation.Play();
    Frame(0.5f);
    EXPECT_NEAR(y(), -50.0f, 1e-4f);
}

TEST_F(TweenAnimationTest, CompleteJumpsToTheEnd) {
    // Called without any earlier Restart or Play, so completing must itself set the end value and
    // raise the event.
    animation.Complete();
    EXPECT_EQ(y(), 0.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenAnimationTest, AutoPlayStartsAtTheFirstFrame) {
    SceneObject& badge = scene().CreateObject("badge");
    CanvasGroup& group = badge.AddComponent<CanvasGroup>();
    TweenAnimation& pulse = badge.AddComponent<TweenAnimation>();
    // Kind, start value and autoplay stay at their defaults, which here give a fade from the
    // group's current alpha of 1 that starts by itself.
    TweenAnimation::Settings settings;
    settings.to = TweenValue::Of(0.0f);
    settings.duration = 1.0f;
    settings.ease = Ease::Linear;
    settings.loops = -1;
    settings.loopType = LoopType::Yoyo;
    pulse.Configure(settings);
    Frame(0.25f);
    EXPECT_NEAR(group.alpha(), 0.75f, 1e-6f);
    // Six frames make 1.5 s: one full second down to 0, then half of the yoyo loop back up to 0.5.
    Frames(5, 0.25f);
    EXPECT_NEAR(group.alpha(), 0.5f, 1e-6f);  // on its way back
    EXPECT_TRUE(pulse.IsPlaying());
}

TEST_F(TweenAnimationTest, TargetWithoutTheAnimatedKindIsAnErrorLine) {
    TweenAnimation::Settings settings;  // a fade, but the page has nothing that fades
    animation.Configure(settings);
    animation.Restart();
    ASSERT_EQ(bridge.errors.size(), 1u);
    EXPECT_EQ(bridge.errors[0], "TweenAnimation on page has nothing to fade");
    EXPECT_FALSE(animation.IsPlaying());
}

TEST_F(TweenAnimationTest, FadeTargetIsTheNamedComponentOrTheFirstFadingOneOnTheObject) {
    CanvasGroup& group = page.AddComponent<CanvasGroup>();
    Image& image = page.AddComponent<Image>();
    struct Case {
        const char* name;
        Object* target;
        float groupAlpha;  // after the fade to 0
        float imageAlpha;
        size_t errors;
    };
    const Case cases[] = {
        {"the object: its group first", &page, 0.0f, 1.0f, 0},
        {"the image itself", &image, 1.0f, 0.0f, 0},
        {"a component that does not fade", &rect, 1.0f, 1.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group.SetAlpha(1.0f);
        image.SetAlpha(1.0f);
        bridge.errors.clear();
        TweenAnimation::Settings settings;
        settings.target = Ref<Object>(c.target);
        settings.to = TweenValue::Of(0.0f);
        settings.duration = 0.5f;
        settings.autoPlay = false;
        animation.Configure(settings);
        animation.Complete();
        EXPECT_EQ(group.alpha(), c.groupAlpha);
        EXPECT_EQ(image.color().a, c.imageAlpha);
        EXPECT_EQ(bridge.errors.size(), c.errors);
    }
}

TEST_F(TweenAnimationTest, DestroyingTheAnimationOrItsTargetEndsTheTween) {
    // Copied now because the component is destroyed below, and the second half reuses the same
    // slide.
    TweenAnimation::Settings settings = animation.settings();
    animation.Restart();
    Tween tween = animation.tween();
    SceneObject::Destroy(animation);
    EXPECT_FALSE(tween.IsActive());
    Frame(0.5f);
    // Restart had put the page at its start value, and it must stay there: ending with its
    // component neither finishes the slide nor undoes it.
    EXPECT_EQ(y(), -100.0f);

    SceneObject& other = scene().CreateObject("other");
    TweenAnimation& remote = other.AddComponent<TweenAnimation>();
    // This animation lives on another object and only points at the page's rect. Destroying the
    // page must end the tween although the component that started it survives.
    settings.target = Ref<Object>(&rect);
    remote.Configure(settings);
    remote.Restart();
    page.Destroy();
    Frame(0.5f);
    EXPECT_FALSE(remote.tween().IsActive());
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace orrin::platform
