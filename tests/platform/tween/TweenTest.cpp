#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "support/EngineFixture.h"

namespace orrin::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A linear tween of one float from 0 to 1 over one second, and a record of its callbacks.
class TweenTest : public testing::EngineFixture {
protected:
    Tween MakeLinear(float duration = 1.0f) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this] { journal.push_back("complete@" + Format(value)); });
    }
    // The value after each of `frames` quarter-second frames.
    std::vector<float> Run(int frames) {
        std::vector<float> seen;
        for (int i = 0; i < frames; ++i) {
            Frame(0.25f);
            seen.push_back(value);
        }
        return seen;
    }
    static std::string Format(float v) { return std::to_string(std::lround(v * 100.0f)); }

    float value = 0.0f;
    std::vector<std::string> journal;
};

MATCHER_P(FloatsNear, expected, "") {
    if (arg.size() != expected.size()) {
        return false;
    }
    for (size_t i = 0; i < arg.size(); ++i) {
        if (std::fabs(arg[i] - expected[i]) > 1e-5f) {
            *result_listener << "element " << i << " is " << arg[i];
            return false;
        }
    }
    return true;
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheRestOfTheFrameCounts) {
    Tween tween = MakeLinear().SetDelay(0.4f);
    value = 0.0f;
    // 0.25: in the delay; 0.5: 0.1 s of tween; ...; 1.5: 1.1 s, finished.
    EXPECT_THAT(Run(6), FloatsNear(std::vector<float>{0.0f, 0.1f, 0.35f, 0.6f, 0.85f, 1.0f}));
    EXPECT_THAT(journal, ElementsAre("complete@100"));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    MakeLinear().SetDelay(0.5f);
    Frame(0.25f);
    value = 0.5f;  // changed by hand during the delay: the tween starts from here
    Frame(0.25f);
    Frame(0.5f);
    EXPECT_NEAR(value, 0.75f, 1e-5f);
}

TEST_F(TweenTest, RestartLoopsBeginAgainFromTheStart) {
    MakeLinear().SetLoops(3, LoopType::Restart);
    EXPECT_THAT(Run(12), FloatsNear(std::vector<float>{0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f,
                                                       0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_THAT(journal, ElementsAre("complete@100"));
}

TEST_F(TweenTest, YoyoLoopsGoBackAndForthAndAnEvenCountEndsAtTheStart) {
    MakeLinear().SetLoops(2, LoopType::Yoyo);
    EXPECT_THAT(Run(8),
                FloatsNear(std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}));
    EXPECT_THAT(journal, ElementsAre("complete@0"));
}

TEST_F(TweenTest, EndlessYoyoNeverCompletes) {
    Tween tween = MakeLinear().SetLoops(-1, LoopType::Yoyo);
    Frames(42, 0.25f);  // 10.5 s: forward loop number 10, half way
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    Frames(3, 0.25f);  // 11.25 s: backward loop, a quarter in
    EXPECT_NEAR(value, 0.75f, 1e-5f);
    Frame(1000.5f);  // one huge frame: 1011.75 s, backward, three quarters in
    EXPECT_NEAR(value, 0.25f, 1e-4f);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenTest, CompletionSetsTheEndBeforeCallbacksWhichRunInCreationOrder) {
    float other = 0.0f;
    MakeLinear(0.5f).OnUpdate([this] { journal.push_back("update@" + Format(value)); });
    Tweens::To([&other] { return other; }, [&other](float v) { other = v; }, 2.0f, 0.4f)
        .OnComplete([this, &other] {
            journal.push_back("second@" + Format(other));
            // Made by a callback during the step: it takes its first step next frame.
            MakeLinear(0.25f).From(0.0f);
        });
    Frame(0.5f);
    EXPECT_THAT(journal, ElementsAre("update@100", "complete@100", "second@200"));
    EXPECT_EQ(value, 0.0f);  // the new tween set its start at once and has not stepped yet
    Frame(0.25f);
    EXPECT_THAT(journal.back(), "complete@100");
}

TEST_F(TweenTest, KillCompleteAndKillWithCompletion) {
    enum class Action { Kill, KillCompleting, Complete };
    struct Case {
        Action action;
        float valueAfter;
        bool callbackRan;
    };
    const Case cases[] = {
        {Action::Kill, 0.5f, false},
        {Action::KillCompleting, 1.0f, true},
        {Action::Complete, 1.0f, true},
    };
    for (const Case& c : cases) {
        value = 0.0f;
        journal.clear();
        Tween tween = MakeLinear();
        Frames(2, 0.25f);
        switch (c.action) {
            case Action::Kill:
                tween.Kill();
                break;
            case Action::KillCompleting:
                tween.Kill(true);
                break;
            case Action::Complete:
                tween.Complete();
                break;
        }
        EXPECT_NEAR(value, c.valueAfter, 1e-5f);
        EXPECT_EQ(journal.size(), c.callbackRan ? 1u : 0u);
        EXPECT_FALSE(tween.IsActive());
        Frames(4, 0.25f);  // nothing more happens to a discarded tween
        EXPECT_NEAR(value, c.valueAfter, 1e-5f);
        EXPECT_EQ(journal.size(), c.callbackRan ? 1u : 0u);
    }
}

TEST_F(TweenTest, KeptTweenStaysValidAfterItEndsAndCompletesOnlyOnce) {
    Tween tween = MakeLinear().SetAutoKill(false);
    Frames(4, 0.25f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    tween.Complete();
    tween.Kill(true);
    EXPECT_THAT(journal, ElementsAre("complete@100"));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, RestartGoesBackToTheStartIncludingTheDelay) {
    Tween tween = MakeLinear().SetDelay(0.5f).SetAutoKill(false);
    Frames(4, 0.25f);  // 0.5 s of tween
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    tween.Restart();
    EXPECT_EQ(value, 0.0f);
    EXPECT_THAT(Run(6), FloatsNear(std::vector<float>{0.0f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    tween.Restart();  // a finished, kept tween plays again
    Frames(6, 0.25f);
    EXPECT_THAT(journal, ElementsAre("complete@100", "complete@100"));
}

TEST_F(TweenTest, RewindReturnsToTheStartPausedAndPlayRunsItFromTheBeginning) {
    Tween tween = MakeLinear().SetDelay(0.25f);
    Frames(3, 0.25f);
    tween.Rewind();
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(tween.IsPlaying());
    Frames(4, 0.25f);
    EXPECT_EQ(value, 0.0f);
    tween.Play();
    EXPECT_THAT(Run(3), FloatsNear(std::vector<float>{0.0f, 0.25f, 0.5f}));
}

TEST_F(TweenTest, PauseHoldsTheValue) {
    Tween tween = MakeLinear();
    Frame(0.25f);
    tween.Pause();
    Frames(3, 0.25f);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
    tween.Play();
    Frame(0.25f);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
}

TEST_F(TweenTest, FromSetsTheStartAtOnceEvenDuringTheDelay) {
    value = 0.8f;
    MakeLinear().SetDelay(1.0f).From(0.2f);
    EXPECT_NEAR(value, 0.2f, 1e-6f);
    Frames(5, 0.25f);
    EXPECT_NEAR(value, 0.4f, 1e-5f);
}

TEST_F(TweenTest, CallbacksMayRestartReplaceOrKillTheirOwnTween) {
    // Restarting from the completion callback plays it again: a loop by hand.
    int plays = 0;
    Tween looped;
    looped = MakeLinear(0.5f).OnComplete([&] {
        if (++plays < 3) {
            looped.Restart();
        }
    });
    Frames(8, 0.25f);
    EXPECT_EQ(plays, 3);
    EXPECT_FALSE(looped.IsActive());

    // Replacing the callback while it runs, on a kept tween: the new one runs next time.
    std::vector<int> calls;
    Tween kept;
    kept = MakeLinear(0.25f).SetAutoKill(false).OnComplete([&] {
        calls.push_back(1);
        kept.OnComplete([&] { calls.push_back(2); });
    });
    Frame(0.25f);
    kept.Restart();
    Frame(0.25f);
    EXPECT_THAT(calls, ElementsAre(1, 2));

    // Killing from the update callback stops it at once.
    int updates = 0;
    Tween killed;
    killed = MakeLinear().OnUpdate([&] {
        ++updates;
        killed.Kill();
    });
    Frames(4, 0.25f);
    EXPECT_EQ(updates, 1);
}

// The frame works out running tweens' values ahead in blocks; what a callback of an earlier
// tween does to a later one must still count in the same frame, as if they ran one by one.
TEST_F(TweenTest, CallbacksReachLaterTweensWithinTheSameFrame) {
    float paused = 0.0f;
    float restarted = 0.0f;
    Tween toPause;
    Tween toRestart;
    int updates = 0;
    MakeLinear(10.0f).OnUpdate([&] {
        if (++updates == 2) {
            toPause.Pause();
            toRestart.Restart();
            // Enough new tweens to move the frame's dense storage while it is being walked.
            for (int i = 0; i < 200; ++i) {
                Tweens::DelayedCall(1.0f, [] {});
            }
        }
    });
    toPause = Tweens::To([&] { return paused; }, [&](float v) { paused = v; }, 1.0f, 1.0f)
                  .SetEase(Ease::Linear);
    toRestart = Tweens::To([&] { return restarted; }, [&](float v) { restarted = v; }, 1.0f, 1.0f)
                    .SetEase(Ease::Linear);
    Frame(0.25f);
    Frame(0.25f);  // the first tween's update pauses the second and restarts the third
    EXPECT_NEAR(paused, 0.25f, 1e-6f);
    EXPECT_NEAR(restarted, 0.25f, 1e-6f);  // restarted, then stepped by this frame's time
    Frame(0.25f);
    EXPECT_NEAR(paused, 0.25f, 1e-6f);
    EXPECT_NEAR(restarted, 0.5f, 1e-6f);
    EXPECT_EQ(Tweens::ActiveCount(), 203);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently) {
    SceneObject& object = scene().CreateObject("panel");
    CanvasGroup& group = object.AddComponent<CanvasGroup>();
    Tween fade = Tweens::Fade(group, 0.0f, 1.0f).OnComplete([this] { journal.push_back("x"); });
    // A material-like value reached through a setter that keeps its own pointer: it must never
    // run once its owner is gone.
    CanvasGroup* raw = &group;
    int setterCalls = 0;
    Tween bound = Tweens::To(
        group, [raw] { return raw->alpha(); },
        [raw, &setterCalls](float a) {
            ++setterCalls;
            raw->SetAlpha(a);
        },
        0.5f, 1.0f);
    Frame(0.25f);
    EXPECT_EQ(setterCalls, 1);
    object.Destroy();
    EXPECT_FALSE(fade.IsActive());
    fade.Complete();
    bound.Restart();
    Frames(8, 0.25f);
    EXPECT_EQ(setterCalls, 1);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByOwnerTouchesOnlyThatOwnersTweens) {
    CanvasGroup& a = scene().CreateObject("a").AddComponent<CanvasGroup>();
    CanvasGroup& b = scene().CreateObject("b").AddComponent<CanvasGroup>();
    Tweens::Fade(a, 0.0f, 1.0f);
    Tweens::Fade(a, 0.5f, 1.0f).SetDelay(0.5f);
    Tween other = Tweens::Fade(b, 0.0f, 1.0f);
    EXPECT_EQ(Tweens::Kill(a, true), 2);
    EXPECT_NEAR(a.alpha(), 0.5f, 1e-6f);  // both jumped to their ends, in creation order
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, OldHandlesDoNotReachATweenThatReusedTheirSlot) {
    Tween old = MakeLinear();
    old.Kill();
    Frame(0.25f);  // the slot is freed
    Tween fresh = MakeLinear();
    old.Pause();
    old.Kill();
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FALSE(old == fresh);
}

TEST_F(TweenTest, BadDurationsAndFrameTimesAreHarmless) {
    Tween zero = MakeLinear(-1.0f);
    Frame(0.0f);
    EXPECT_EQ(value, 1.0f);  // no length: finishes at its first step
    EXPECT_FALSE(zero.IsActive());

    value = 0.0f;
    MakeLinear(std::numeric_limits<float>::quiet_NaN());
    Frame(0.25f);
    EXPECT_EQ(value, 1.0f);

    value = 0.0f;
    Tween tween = MakeLinear();
    Frame(0.25f);
    Frame(-5.0f);
    Frame(std::numeric_limits<float>::quiet_NaN());
    EXPECT_NEAR(value, 0.25f, 1e-5f);
    EXPECT_TRUE(tween.IsPlaying());
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsTime) {
    int calls = 0;
    Tweens::DelayedCall(0.6f, [&calls] { ++calls; });
    Frames(2, 0.25f);
    EXPECT_EQ(calls, 0);
    Frames(4, 0.25f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, SnappingSetsWholeNumbers) {
    std::vector<float> seen;
    Tweens::To([] { return 0.0f; }, [&seen](float v) { seen.push_back(v); }, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetSnapping(true);
    Frames(3, 0.3f);
    EXPECT_THAT(seen, ElementsAreArray({3.0f, 6.0f, 9.0f}));
}

TEST(TweenHandleTest, HandlesOutlivingTheirEngineDoNothing) {
    Tween kept;
    {
        testing::RecordingBridge bridge;
        Player player(PlayerSettings{}, bridge);
        Player::Scope scope(player);
        kept = Tweens::DelayedCall(1.0f, [] {}).SetAutoKill(false);
        EXPECT_TRUE(kept.IsActive());
    }
    EXPECT_FALSE(kept.IsActive());
    kept.Restart();
    kept.Kill(true);
}

}  // namespace
}  // namespace orrin::platform
