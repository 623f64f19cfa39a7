/*
 * Checks Vec2 and Vec3 arithmetic, comparison, angles, projections and stepping against values
 * small enough to work out by hand. The equality tests matter to the others, since EXPECT_EQ on
 * vectors uses the tolerant == and so accepts results up to about 1e-5 away. Scalars are compared
 * with EXPECT_NEAR or EXPECT_FLOAT_EQ, or exactly where a degenerate input must give 0. The tests
 * share no state and do not depend on order.
 */
#include <gtest/gtest.h>

#include "MathTestSupport.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace orrin::platform {
namespace {

// Offsets of 0.9e-5 and 1.1e-5 bracket the limit from both sides. Floats of this size are at most
// about 2.4e-7 apart, so the offsets survive being added to base.
TEST(Vec2Test, EqualityToleranceIsOneHundredThousandth) {
    const Vec2 base{1.0f, -2.0f};
    EXPECT_TRUE(base == (base + Vec2{0.9e-5f, 0.0f}));
    EXPECT_FALSE(base == (base + Vec2{1.1e-5f, 0.0f}));
    // == and != are separate operators, so each is called by name instead of through EXPECT_EQ.
    EXPECT_TRUE(base != (base + Vec2{0.0f, 1.1e-5f}));
    // The tolerance is on the distance, not per axis: 0.8e-5 on both axes is
    // 1.13e-5 apart.
    EXPECT_FALSE(base == (base + Vec2{0.8e-5f, 0.8e-5f}));
}

// A vector too short to have a reliable direction becomes zero instead of being blown up to unit
// length. The cutoff lies between the lengths 1e-5, which is dropped, and 2e-5, which is kept.
TEST(Vec2Test, NormalizedDropsTinyVectors) {
    EXPECT_EQ((Vec2{3.0f, 4.0f}).normalized(), (Vec2{0.6f, 0.8f}));
    EXPECT_FLOAT_EQ((Vec2{3.0f, 4.0f}).magnitude(), 5.0f);
    EXPECT_EQ((Vec2{1e-5f, 0.0f}).normalized(), Vec2::zero());
    EXPECT_EQ((Vec2{2e-5f, 0.0f}).normalized(), (Vec2{1.0f, 0.0f}));
    Vec2 v{0.0f, -7.0f};
    // Normalize changes the vector in place, while normalized() returns the result.
    v.Normalize();
    EXPECT_EQ(v, (Vec2{0.0f, -1.0f}));
}

TEST(Vec2Test, AngleDistanceAndLerp) {
    EXPECT_NEAR(Vec2::Angle({1.0f, 0.0f}, {0.0f, 3.0f}), 90.0f, 1e-4f);
    // The angle has no sign: turning to +y or to -y gives 90 either way, and the length of 3 plays
    // no part.
    EXPECT_NEAR(Vec2::Angle({1.0f, 0.0f}, {0.0f, -3.0f}), 90.0f, 1e-4f);
    EXPECT_NEAR(Vec2::Angle({1.0f, 1.0f}, {-2.0f, -2.0f}), 180.0f, 1e-4f);
    // A zero vector has no direction, so the angle is defined as exactly 0.
    EXPECT_EQ(Vec2::Angle({1.0f, 0.0f}, Vec2::zero()), 0.0f);
    EXPECT_FLOAT_EQ(Vec2::Distance({1.0f, 1.0f}, {4.0f, 5.0f}), 5.0f);
    EXPECT_EQ(Vec2::Lerp({0.0f, 0.0f}, {2.0f, 4.0f}, 0.5f), (Vec2{1.0f, 2.0f}));
    // Lerp clamps t to 1 and stops at the end point. Unclamped, t = 3 would give (6, 12).
    EXPECT_EQ(Vec2::Lerp({0.0f, 0.0f}, {2.0f, 4.0f}, 3.0f), (Vec2{2.0f, 4.0f}));
    EXPECT_EQ(Vec2::LerpUnclamped({0.0f, 0.0f}, {2.0f, 4.0f}, -1.0f), (Vec2{-2.0f, -4.0f}));
}

TEST(Vec3Test, EqualityToleranceIsOneHundredThousandth) {
    const Vec3 base{1.0f, 2.0f, -3.0f};
    // Near -3 floats are about 2.4e-7 apart, so the 1e-6 margin to the limit is roughly four
    // steps.
    EXPECT_TRUE(base == (base + Vec3{0.0f, 0.0f, 0.9e-5f}));
    EXPECT_FALSE(base == (base + Vec3{0.0f, 0.0f, 1.1e-5f}));
    EXPECT_TRUE(base != (base - Vec3{1.1e-5f, 0.0f, 0.0f}));
    // The same offsets are run through != to show that it stays the exact opposite of ==.
    EXPECT_FALSE(base != (base - Vec3{0.9e-5f, 0.0f, 0.0f}));
    // Distance, not per axis: 0.7e-5 on each axis is 1.21e-5 apart.
    EXPECT_FALSE(base == (base + Vec3{0.7e-5f, 0.7e-5f, 0.7e-5f}));
}

TEST(Vec3Test, ArithmeticOperators) {
    // Not const, because the compound operators below modify it. The binary operators before them
    // must leave it untouched.
    Vec3 v{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(v + Vec3::one(), (Vec3{2.0f, 3.0f, 4.0f}));
    EXPECT_EQ(v - Vec3::one(), (Vec3{0.0f, 1.0f, 2.0f}));
    EXPECT_EQ(-v, (Vec3{-1.0f, -2.0f, -3.0f}));
    EXPECT_EQ(v * 2.0f, (Vec3{2.0f, 4.0f, 6.0f}));
    EXPECT_EQ(2.0f * v, (Vec3{2.0f, 4.0f, 6.0f}));
    EXPECT_EQ(v / 2.0f, (Vec3{0.5f, 1.0f, 1.5f}));
    // Step by step: (2, 2, 3), then (2, 1, 3), then doubled to (4, 2, 6), then divided by 4 to (1,
    // 0.5, 1.5).
    v += Vec3{1.0f, 0.0f, 0.0f};
    v -= Vec3{0.0f, 1.0f, 0.0f};
    v *= 2.0f;
    v /= 4.0f;
    EXPECT_EQ(v, (Vec3{1.0f, 0.5f, 1.5f}));
}

TEST(Vec3Test, CrossFollowsTheLeftHandedAxes) {
    struct Case {
        Vec3 a;
        Vec3 b;
        Vec3 expected;
    };
    // The last row by components: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6, 1*5 - 2*4 = -3. Parallel inputs
    // give zero.
    const Case cases[] = {
        {Vec3::right(), Vec3::up(), Vec3::forward()},
        {Vec3::up(), Vec3::forward(), Vec3::right()},
        {Vec3::forward(), Vec3::right(), Vec3::up()},
        {Vec3::up(), Vec3::right(), Vec3::back()},
        {Vec3::right(), Vec3::right(), Vec3::zero()},
        {{1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}, {-3.0f, 6.0f, -3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.a) + " x " + ::testing::PrintToString(c.b));
        EXPECT_EQ(Vec3::Cross(c.a, c.b), c.expected);
        // Swapping the operands must flip the sign, which checks each row in reverse too.
        EXPECT_EQ(Vec3::Cross(c.b, c.a), -c.expected);
    }
    // 4 - 10 + 18 = 12.
    EXPECT_FLOAT_EQ(Vec3::Dot({1.0f, 2.0f, 3.0f}, {4.0f, -5.0f, 6.0f}), 12.0f);
}

TEST(Vec3Test, NormalizedDropsTinyVectors) {
    EXPECT_EQ((Vec3{0.0f, 3.0f, 4.0f}).normalized(), (Vec3{0.0f, 0.6f, 0.8f}));
    EXPECT_EQ((Vec3{0.0f, 0.0f, 1e-5f}).normalized(), Vec3::zero());
    EXPECT_EQ((Vec3{0.0f, 0.0f, 2e-5f}).normalized(), Vec3::forward());
    // Dividing by the zero length would give NaN, which equals nothing and would fail here.
    EXPECT_EQ(Vec3::zero().normalized(), Vec3::zero());
    Vec3 v{-5.0f, 0.0f, 0.0f};
    v.Normalize();
    EXPECT_EQ(v, Vec3::left());
    // The differences are (2, 3, 6), and 4 + 9 + 36 = 49.
    EXPECT_FLOAT_EQ(Vec3::Distance({1.0f, 2.0f, 3.0f}, {3.0f, 5.0f, 9.0f}), 7.0f);
}

TEST(Vec3Test, AngleBetweenVectors) {
    struct Case {
        Vec3 from;
        Vec3 to;
        float expected;
        float tolerance;
    };
    // Rows with a zero vector have tolerance 0, so they demand exactly 0. In the last row the
    // cosine is about 1 - 5e-7, just eight or so float steps below 1, too coarse to recover the
    // angle from.
    const Case cases[] = {
        {Vec3::right(), Vec3::forward(), 90.0f, 1e-4f},
        {Vec3::right(), Vec3::left(), 180.0f, 1e-4f},
        {{2.0f, 0.0f, 0.0f}, {5.0f, 5.0f, 0.0f}, 45.0f, 1e-4f},
        {Vec3::up(), Vec3::up() * 3.0f, 0.0f, 1e-4f},
        {Vec3::right(), Vec3::zero(), 0.0f, 0.0f},
        {Vec3::zero(), Vec3::right(), 0.0f, 0.0f},
        // Nearly parallel vectors still get an accurate angle: 1e-3 rad is
        // 0.0572958 degrees, which acos of the dot product gets wrong by ~2%.
        {{1.0f, 0.0f, 0.0f}, {1.0f, 1e-3f, 0.0f}, 0.0572958f, 1e-5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.from) + " to " + ::testing::PrintToString(c.to));
        EXPECT_NEAR(Vec3::Angle(c.from, c.to), c.expected, c.tolerance);
    }
}

// The sign is that of the axis dotted with Cross(from, to). Forward cross right is up, so an axis
// of up gives +90 and down gives -90.
TEST(Vec3Test, SignedAngleFollowsRotationSense) {
    struct Case {
        Vec3 from;
        Vec3 to;
        Vec3 axis;
        float expected;
    };
    // For forward to back the cross product is zero and offers no sign; the expected answer is
    // +180. In the last row the axis leans just 0.1 towards up, which is enough to make the turn
    // positive.
    const Case cases[] = {
        // Turning forward onto right is a positive turn about up (as AngleAxis(90, up)).
        {Vec3::forward(), Vec3::right(), Vec3::up(), 90.0f},
        {Vec3::forward(), Vec3::left(), Vec3::up(), -90.0f},
        {Vec3::forward(), Vec3::right(), Vec3::down(), -90.0f},
        {Vec3::forward(), Vec3::down(), Vec3::right(), 90.0f},
        {Vec3::forward(), Vec3::back(), Vec3::up(), 180.0f},
        // The axis need not be perpendicular, only its side of the plane matters.
        {Vec3::forward(), Vec3::right(), {0.0f, 0.1f, 5.0f}, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.from) + " to " + ::testing::PrintToString(c.to) +
                     " about " + ::testing::PrintToString(c.axis));
        EXPECT_NEAR(Vec3::SignedAngle(c.from, c.to, c.axis), c.expected, 1e-4f);
    }
}

TEST(Vec3Test, ProjectionsAndReflection) {
    const Vec3 v{1.0f, 2.0f, 3.0f};
    // The normal does not have to be unit length.
    EXPECT_EQ(Vec3::Project(v, {0.0f, 5.0f, 0.0f}), (Vec3{0.0f, 2.0f, 0.0f}));
    // The dot product is 3 and the squared length of the normal is 2, so the result is 1.5 * (1,
    // 1, 0).
    EXPECT_EQ(Vec3::Project(v, {1.0f, 1.0f, 0.0f}), (Vec3{1.5f, 1.5f, 0.0f}));
    EXPECT_EQ(Vec3::Project(v, Vec3::zero()), Vec3::zero());
    EXPECT_EQ(Vec3::ProjectOnPlane(v, {0.0f, 5.0f, 0.0f}), (Vec3{1.0f, 0.0f, 3.0f}));
    // Project and ProjectOnPlane split v into two parts that add up to v. With a zero normal the
    // first part is zero, so the second is all of v.
    EXPECT_EQ(Vec3::ProjectOnPlane(v, Vec3::zero()), v);
    // v - 2 * Dot(v, n) * n: the dot is -1, so 2 is added to y.
    EXPECT_EQ(Vec3::Reflect({1.0f, -1.0f, 0.0f}, Vec3::up()), (Vec3{1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(Vec3::Reflect({0.0f, 0.0f, 2.0f}, Vec3::back()), (Vec3{0.0f, 0.0f, -2.0f}));
}

TEST(Vec3Test, ComponentWiseHelpers) {
    const Vec3 a{1.0f, -2.0f, 3.0f};
    const Vec3 b{-4.0f, 5.0f, 0.5f};
    EXPECT_EQ(Vec3::Scale(a, b), (Vec3{-4.0f, -10.0f, 1.5f}));
    // Each component is picked on its own: x and z come from b, y from a.
    EXPECT_EQ(Vec3::Min(a, b), (Vec3{-4.0f, -2.0f, 0.5f}));
    EXPECT_EQ(Vec3::Max(a, b), (Vec3{1.0f, 5.0f, 3.0f}));
}

TEST(Vec3Test, StepsAndLimits) {
    const Vec3 origin = Vec3::zero();
    // Length 5, so a step of 1 covers a fifth of the way.
    const Vec3 target{3.0f, 4.0f, 0.0f};
    EXPECT_EQ(Vec3::MoveTowards(origin, target, 1.0f), (Vec3{0.6f, 0.8f, 0.0f}));
    EXPECT_EQ(Vec3::MoveTowards(origin, target, 5.0f), target);
    // A step longer than the distance lands on the target and does not overshoot.
    EXPECT_EQ(Vec3::MoveTowards(origin, target, 50.0f), target);
    // Start and target coincide, so there is no direction to divide out.
    EXPECT_EQ(Vec3::MoveTowards(target, target, 0.0f), target);

    EXPECT_EQ(Vec3::ClampMagnitude(target, 1.0f), (Vec3{0.6f, 0.8f, 0.0f}));
    EXPECT_EQ(Vec3::ClampMagnitude(target, 10.0f), target);
    // A negative limit collapses to zero. Scaling by -1/5 would instead turn the vector round to
    // (-0.6, -0.8, 0).
    EXPECT_EQ(Vec3::ClampMagnitude(target, -1.0f), Vec3::zero());

    EXPECT_EQ(Vec3::Lerp(origin, target, 0.5f), (Vec3{1.5f, 2.0f, 0.0f}));
    EXPECT_EQ(Vec3::Lerp(origin, target, 2.0f), target);
    EXPECT_EQ(Vec3::Lerp(origin, target, -1.0f), origin);
    // The unclamped form extrapolates past the target, to twice its distance here.
    EXPECT_EQ(Vec3::LerpUnclamped(origin, target, 2.0f), (Vec3{6.0f, 8.0f, 0.0f}));
}

}  // namespace
}  // namespace orrin::platform
