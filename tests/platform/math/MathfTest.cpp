/*
 * Pins the scalar helpers in Mathf, with emphasis on their edges: clamped ends, empty ranges,
 * wrap-around, signed zero and conversions that do not fit an int. Exact results use EXPECT_EQ,
 * while computed ones use EXPECT_FLOAT_EQ or an explicit tolerance. Functions with many edge cases
 * are driven from tables, with SCOPED_TRACE printing the inputs of the failing row.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/math/Mathf.h"

namespace orrin::platform {
namespace {

TEST(MathfTest, AngleConversionsInvertEachOther) {
    EXPECT_FLOAT_EQ(180.0f * Mathf::kDeg2Rad, Mathf::kPi);
    EXPECT_FLOAT_EQ(Mathf::kPi * Mathf::kRad2Deg, 180.0f);
}

TEST(MathfTest, ClampAndLerpStayInsideTheRange) {
    EXPECT_EQ(Mathf::Clamp(-2.0f, -1.0f, 1.0f), -1.0f);
    EXPECT_EQ(Mathf::Clamp(2.0f, -1.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(0.25f, -1.0f, 1.0f), 0.25f);
    // Clamp accepts integers as well as floats.
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);

    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, 2.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
    // Without clamping the line continues past both ends: 10 + 2 * 10 = 30 and 10 - 1 * 10 = 0.
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, -1.0f), 0.0f);
}

TEST(MathfTest, InverseLerp) {
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f);
    // A descending range works too: (12.5 - 20) / (10 - 20) = 0.75. Values outside the range are
    // clamped to 0 or 1.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.5f), 0.75f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 0.0f), 0.0f);
    // An empty range must not divide by zero.
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
}

TEST(MathfTest, Approximately) {
    struct Case {
        float a;
        float b;
        bool expected;
    };
    // The rows bracket both tolerances. Near 1 the limit lies between 5e-7 and 5e-6, and at a
    // million it has grown to between 0.5 and 2. Next to 0 a relative limit would shrink to
    // nothing, so a fixed one between 5e-7 and 2e-6 takes over.
    const Case cases[] = {
        {1.0f, 1.0f + 5e-7f, true},   // inside the relative tolerance
        {1.0f, 1.0f + 5e-6f, false},  // outside it
        {1e6f, 1e6f + 0.5f, true},    // relative: 0.5 is tiny next to a million
        {1e6f, 1e6f + 2.0f, false},  {0.0f, 5e-7f, true},  // the absolute floor near zero
        {0.0f, 2e-6f, false},        {-1.0f, 1.0f, false}, {0.0f, -0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected);
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected);
    }
}

TEST(MathfTest, RepeatWrapsIntoHalfOpenRange) {
    struct Case {
        float t;
        float length;
        float expected;
    };
    // Negative inputs wrap upwards instead of keeping their sign as std::fmod would: -10 becomes
    // -10 + 360 = 350.
    const Case cases[] = {
        {370.0f, 360.0f, 10.0f},
        {-10.0f, 360.0f, 350.0f},
        {360.0f, 360.0f, 0.0f},
        {-360.0f, 360.0f, 0.0f},
        {0.0f, 360.0f, 0.0f},
        {7.5f, 2.0f, 1.5f},
        {-0.5f, 2.0f, 1.5f},
        // A tiny negative value would round to exactly `length`; it must fold to 0.
        {-1e-9f, 360.0f, 0.0f},
        // Lengths that make no sense give 0 instead of NaN.
        {5.0f, 0.0f, 0.0f},
        {5.0f, -2.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Repeat(" << c.t << ", " << c.length << ")");
        const float wrapped = Mathf::Repeat(c.t, c.length);
        EXPECT_NEAR(wrapped, c.expected, 1e-4f);
        // The tolerance above would accept a result slightly below 0, so the half-open range is
        // checked strictly. It is skipped for lengths of 0 or less, where [0, length) contains
        // nothing.
        if (c.length > 0.0f) {
            EXPECT_GE(wrapped, 0.0f);
            EXPECT_LT(wrapped, c.length);
        }
    }
}

TEST(MathfTest, DeltaAngleIsShortestSignedTurn) {
    struct Case {
        float current;
        float target;
        float expected;
    };
    // The result is target - current, wrapped by whole turns: 10 - 350 = -340 becomes 20, and 170
    // - (-170) = 340 becomes -20.
    const Case cases[] = {
        {10.0f, 30.0f, 20.0f},
        {30.0f, 10.0f, -20.0f},
        {350.0f, 10.0f, 20.0f},
        {10.0f, 350.0f, -20.0f},
        {0.0f, 720.0f, 0.0f},
        {-170.0f, 170.0f, -20.0f},
        // Exactly opposite is +180: the range is (-180, 180].
        {0.0f, 180.0f, 180.0f},
        {180.0f, 0.0f, 180.0f},
        {0.0f, -180.0f, 180.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.current << " -> " << c.target);
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f);
    }
}

TEST(MathfTest, MoveTowardsStopsAtTarget) {
    // The step is given as a magnitude and its direction comes from the target. A step of 3
    // towards 2 ends at 2 rather than overshooting.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 2.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(5.0f, 5.0f, 0.0f), 5.0f);
}

TEST(MathfTest, SignTreatsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // -0.0f compares equal to 0, so it counts as positive; a check of the sign bit would give -1
    // here.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-20f), -1.0f);
}

TEST(MathfTest, RoundToIntSendsHalvesToEven) {
    struct Case {
        float value;
        int expected;
    };
    // Ties go to the even neighbour, so 1.5 and 2.5 both give 2. Values beyond the range of int
    // saturate and NaN gives 0, because a plain cast of either is undefined behaviour in C++.
    const Case cases[] = {
        {0.4f, 0},
        {0.5f, 0},
        {0.6f, 1},
        {1.5f, 2},
        {2.5f, 2},
        {-0.5f, 0},
        {-1.5f, -2},
        {-2.5f, -2},
        {-2.6f, -3},
        {1e10f, std::numeric_limits<int>::max()},
        {-1e10f, std::numeric_limits<int>::min()},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value);
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected);
    }
}

}  // namespace
}  // namespace orrin::platform
