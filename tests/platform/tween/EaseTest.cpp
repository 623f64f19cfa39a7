/*
 * Checks the easing curves twice against one table of hand-computed values. The first test calls
 * the curve function directly at five points. The second drives a real tween through the frame
 * loop and expects the same curve, scaled to the tween's range. A curve added to the table is
 * therefore covered in both tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace orrin::platform {
namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    float at[5];  // t = 0, 0.25, 0.5, 0.75, 1
};

// Worked out by hand from the curves' definitions, e.g. OutBack at 0.25 with s = 1.70158:
// 1 + (s + 1)(-0.75)^3 + s(-0.75)^2 = 1 - 1.1397291 + 0.9571388 = 0.8174097.
const EaseCase kEaseCases[] = {
    {Ease::Linear, "Linear", {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    {Ease::InSine, "InSine", {0.0f, 0.0761205f, 0.2928932f, 0.6173166f, 1.0f}},
    {Ease::OutSine, "OutSine", {0.0f, 0.3826834f, 0.7071068f, 0.9238795f, 1.0f}},
    {Ease::OutQuad, "OutQuad", {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    {Ease::OutCubic, "OutCubic", {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}},
    {Ease::OutCirc, "OutCirc", {0.0f, 0.6614378f, 0.8660254f, 0.9682458f, 1.0f}},
    {Ease::OutBack, "OutBack", {0.0f, 0.8174097f, 1.0876975f, 1.0641366f, 1.0f}},
    {Ease::InExpo, "InExpo", {0.0f, 0.0055243f, 0.03125f, 0.1767767f, 1.0f}},
};

TEST(EaseTest, CurvesMatchTheirFormulas) {
    for (const EaseCase& c : kEaseCases) {
        for (int i = 0; i < 5; ++i) {
            // The sample points 0, 0.25, 0.5, 0.75 and 1 are exact in binary, so the tolerance
            // only has to absorb rounding in the curve and in the table's seven decimals.
            EXPECT_NEAR(Easing::Evaluate(c.ease, 0.25f * static_cast<float>(i)), c.at[i], 1e-6f)
                << c.name << " at t = " << 0.25f * static_cast<float>(i);
        }
    }
}

class EasedTweenTest : public testing::EngineFixture {};

// A tween from 10 to 30 over one second, read after each quarter-second frame.
TEST_F(EasedTweenTest, TweenFollowsItsCurveFrameByFrame) {
    for (const EaseCase& c : kEaseCases) {
        float value = 10.0f;
        Tween tween =
            Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 30.0f, 1.0f)
                .SetEase(c.ease);
        EXPECT_EQ(value, 10.0f) << c.name << ": nothing moves before the first frame";
        for (int i = 1; i <= 4; ++i) {
            Frame(0.25f);
            // The tolerance is the direct test's 1e-6 times the range of 20. OutBack at frame 2
            // gives 10 + 20 * 1.0876975 = 31.75395, above the target of 30, so an overshoot must
            // reach the setter unclamped.
            EXPECT_NEAR(value, 10.0f + 20.0f * c.at[i], 2e-5f) << c.name << " after frame " << i;
        }
        EXPECT_FALSE(tween.IsActive()) << c.name;
    }
}

}  // namespace
}  // namespace orrin::platform
