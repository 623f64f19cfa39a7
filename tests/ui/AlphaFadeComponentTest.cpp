/*
 * Steps a fade on a marker's material frame by frame and compares its alpha with worked values.
 * Make builds the marker and wires the fade while the object is inactive, then activates it, which
 * starts the fade if asked to. The fade is linear and lasts one second, so expected values follow
 * directly from the elapsed time.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Random.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"
#include "ui/AlphaFadeComponent.h"

namespace orrin {
namespace {

class AlphaFadeComponentTest : public testing::EngineFixture {
protected:
    // A marker whose material starts fully opaque, with a fade wired before it wakes.
    AlphaFadeComponent& Make(bool from, bool repeat, bool startOnAwake = true) {
        platform::SceneObject& object = scene().CreateObject("Marker");
        // While the object is inactive the fade does not wake, so the fields below are set before
        // it can start.
        object.SetActive(false);
        renderer = &object.AddComponent<platform::MeshRenderer>();
        auto& fade = object.AddComponent<AlphaFadeComponent>();
        fade.Renderer = renderer;
        fade.From = from;
        fade.Repeat = repeat;
        fade.Alpha = 0.2f;
        fade.Duration = 1.0f;
        fade.Ease = platform::Ease::Linear;
        fade.StartOnAwake = startOnAwake;
        object.SetActive(true);
        return fade;
    }
    // Reads through the pointer that Make last set, so after a second Make it reports the newer
    // marker.
    float alpha() { return renderer->material()->color.a; }

    platform::MeshRenderer* renderer = nullptr;
};

TEST_F(AlphaFadeComponentTest, FadesToOrFromItsAlphaOnce) {
    struct Case {
        bool from;
        float atStart;
        float halfWay;
        float atEnd;
    };
    // The fade runs between the material's own alpha 1.0 and Alpha 0.2, so half way is (1.0 + 0.2)
    // / 2 = 0.6 in both directions.
    for (const Case c : {Case{false, 1.0f, 0.6f, 0.2f}, Case{true, 0.2f, 0.6f, 1.0f}}) {
        Make(c.from, false);
        EXPECT_FLOAT_EQ(alpha(), c.atStart) << c.from;
        Frame(0.5f);
        EXPECT_FLOAT_EQ(alpha(), c.halfWay) << c.from;
        Frame(0.5f);
        EXPECT_FLOAT_EQ(alpha(), c.atEnd) << c.from;
        // Another 1.5 seconds pass to show that a finished fade neither restarts nor overshoots.
        Frames(3, 0.5f);
        EXPECT_FLOAT_EQ(alpha(), c.atEnd) << c.from;
    }
}

TEST_F(AlphaFadeComponentTest, RepeatGoesBackAndForthWithoutEnd) {
    Make(false, true);
    // One value per half second: down to 0.2 in one second and back to 1.0 in the next, so two
    // full rounds take eight frames.
    const float expected[] = {0.6f, 0.2f, 0.6f, 1.0f, 0.6f, 0.2f, 0.6f, 1.0f};
    for (const float value : expected) {
        Frame(0.5f);
        EXPECT_NEAR(alpha(), value, 1e-5f);
    }
}

TEST_F(AlphaFadeComponentTest, WaitsForPlayUnlessStartedOnAwake) {
    AlphaFadeComponent& fade = Make(false, false, false);
    Frame(0.5f);
    EXPECT_EQ(alpha(), 1.0f);
    fade.Play();
    Frame(1.0f);
    EXPECT_FLOAT_EQ(alpha(), 0.2f);
}

TEST_F(AlphaFadeComponentTest, RandomDurationGrowsOnEveryPlay) {
    // The fixed seed keeps the random durations the same from run to run.
    platform::Random::Seed(7);
    AlphaFadeComponent& fade = Make(false, false, false);
    fade.HasRandomDuration = true;
    float previous = fade.Duration;
    for (int play = 0; play < 3; ++play) {
        fade.Play();
        // The upper bound moves with the last duration because the random part adds up: from 1.0,
        // the first play may reach 1.75 and the second 2.5.
        EXPECT_GE(fade.Duration, previous);
        EXPECT_LE(fade.Duration, previous + 0.75f);
        previous = fade.Duration;
    }
    // A single play may add nothing and still pass the loop, so this requires some growth over the
    // three.
    EXPECT_GT(fade.Duration, 1.0f);
}

TEST_F(AlphaFadeComponentTest, WithoutARendererNothingPlays) {
    auto& fade = scene().CreateObject("Bare").AddComponent<AlphaFadeComponent>();
    EXPECT_EQ(bridge.errors.size(), 1u);  // it tried to start on wake
    fade.Play();
    EXPECT_EQ(bridge.errors.size(), 2u);
}

}  // namespace
}  // namespace orrin
