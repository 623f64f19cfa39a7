#include <gtest/gtest.h>

#include <cmath>

#include "MathTestSupport.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace orrin::platform {
namespace {

constexpr float kHalfSqrt2 = 0.70710678f;

Quat Negated(const Quat& q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

TEST(QuatTest, AngleAxisTurnsClockwiseSeenFromTheAxisTip) {
    struct Case {
        float angleDegrees;
        Vec3 axis;
        Vec3 v;
        Vec3 expected;
    };
    const Case cases[] = {
        {90.0f, Vec3::up(), Vec3::forward(), Vec3::right()},
        {90.0f, Vec3::right(), Vec3::forward(), Vec3::down()},
        {90.0f, Vec3::forward(), Vec3::right(), Vec3::up()},
        {-90.0f, Vec3::up(), Vec3::forward(), Vec3::left()},
        {180.0f, Vec3::up(), Vec3::right(), Vec3::left()},
        {45.0f, Vec3::up(), Vec3::forward(), {kHalfSqrt2, 0.0f, kHalfSqrt2}},
        // The axis is normalised, so its length must not change the angle.
        {90.0f, {0.0f, 5.0f, 0.0f}, Vec3::forward(), Vec3::right()},
        // A third of a turn about the diagonal cycles the axes.
        {120.0f, {1.0f, 1.0f, 1.0f}, Vec3::right(), Vec3::up()},
        // Rotation keeps length.
        {90.0f, Vec3::up(), {0.0f, 2.0f, 3.0f}, {3.0f, 2.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.angleDegrees << " deg about " << ::testing::PrintToString(c.axis));
        EXPECT_EQ(Quat::AngleAxis(c.angleDegrees, c.axis) * c.v, c.expected);
    }
    EXPECT_EQ(Quat::AngleAxis(45.0f, Vec3::zero()), Quat::identity());
    EXPECT_EQ(Quat::identity() * (Vec3{1.0f, 2.0f, 3.0f}), (Vec3{1.0f, 2.0f, 3.0f}));
}

TEST(QuatTest, ProductAppliesTheRightOperandFirst) {
    const Quat yaw = Quat::AngleAxis(90.0f, Vec3::up());
    const Quat pitch = Quat::AngleAxis(90.0f, Vec3::right());
    // pitch first: forward -> down, and the yaw leaves down alone.
    EXPECT_EQ((yaw * pitch) * Vec3::forward(), Vec3::down());
    // yaw first: forward -> right, and the pitch leaves right alone.
    EXPECT_EQ((pitch * yaw) * Vec3::forward(), Vec3::right());

    const Quat a = Quat::Euler(10.0f, 20.0f, 30.0f);
    const Quat b = Quat::Euler(-40.0f, 50.0f, 60.0f);
    const Vec3 v{0.3f, -1.2f, 2.0f};
    EXPECT_EQ((a * b) * v, a * (b * v));
}

TEST(QuatTest, EqualityMeansSameRotation) {
    const Quat q = Quat::Euler(30.0f, 40.0f, 50.0f);
    EXPECT_TRUE(q == Negated(q));
    EXPECT_TRUE(Quat::identity() == Quat::AngleAxis(0.12f, Vec3::up()));
    EXPECT_FALSE(Quat::identity() == Quat::AngleAxis(0.2f, Vec3::up()));
    EXPECT_TRUE(Quat::identity() != Quat::AngleAxis(0.2f, Vec3::up()));
    EXPECT_TRUE(Quat::AngleAxis(360.0f, Vec3::up()) == Quat::identity());
}

TEST(QuatTest, NormalizeAndInverse) {
    EXPECT_EQ((Quat{0.0f, 3.0f, 0.0f, 4.0f}).normalized(), (Quat{0.0f, 0.6f, 0.0f, 0.8f}));
    const Quat normalizedY = (Quat{0.0f, 3.0f, 0.0f, 4.0f}).normalized();
    EXPECT_FLOAT_EQ(normalizedY.y, 0.6f);
    EXPECT_FLOAT_EQ(normalizedY.w, 0.8f);
    // A zero quaternion holds no rotation; it becomes identity, not NaN.
    const Quat fromZero = (Quat{0.0f, 0.0f, 0.0f, 0.0f}).normalized();
    EXPECT_EQ(fromZero.w, 1.0f);
    EXPECT_EQ(fromZero.x, 0.0f);

    const Quat q = Quat::Euler(30.0f, -40.0f, 50.0f);
    const Vec3 v{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(Quat::Inverse(q) * (q * v), v);
    EXPECT_EQ(q * Quat::Inverse(q), Quat::identity());
    // Inverse normalises, so a scaled quaternion still inverts the rotation.
    const Quat scaled{q.x * 3.0f, q.y * 3.0f, q.z * 3.0f, q.w * 3.0f};
    EXPECT_EQ(Quat::Inverse(scaled) * (q * v), v);

    Quat inPlace{0.0f, 0.0f, 2.0f, 0.0f};
    inPlace.Normalize();
    EXPECT_FLOAT_EQ(inPlace.z, 1.0f);
}

TEST(QuatTest, EulerAppliesZThenXThenY) {
    struct Case {
        Vec3 eulerDegrees;
        Vec3 v;
        Vec3 expected;
    };
    const Case cases[] = {
        {{0.0f, 90.0f, 0.0f}, Vec3::forward(), Vec3::right()},
        {{90.0f, 0.0f, 0.0f}, Vec3::forward(), Vec3::down()},
        {{0.0f, 0.0f, 90.0f}, Vec3::right(), Vec3::up()},
        // x then y: right stays right under the pitch, then the yaw turns it to back.
        // (y before x would give up.)
        {{90.0f, 90.0f, 0.0f}, Vec3::right(), Vec3::back()},
        // z then x: the roll lifts right to up, then the pitch tips up to forward.
        // (x before z would give up.)
        {{90.0f, 0.0f, 90.0f}, Vec3::right(), Vec3::forward()},
        // z then y: right -> up, which the yaw leaves alone. (y before z gives back.)
        {{0.0f, 90.0f, 90.0f}, Vec3::right(), Vec3::up()},
        // All three: up -> left (z), stays left (x), -> forward (y).
        {{90.0f, 90.0f, 90.0f}, Vec3::up(), Vec3::forward()},
        {{-90.0f, 0.0f, 0.0f}, Vec3::forward(), Vec3::up()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Euler" + ::testing::PrintToString(c.eulerDegrees));
        EXPECT_EQ(Quat::Euler(c.eulerDegrees) * c.v, c.expected);
        EXPECT_EQ(Quat::Euler(c.eulerDegrees.x, c.eulerDegrees.y, c.eulerDegrees.z) * c.v,
                  c.expected);
    }
}

TEST(QuatTest, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vec3 input;
        Vec3 expected;
        float tolerance;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 1e-3f},
        {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}, 1e-3f},
        {{-10.0f, 0.0f, 0.0f}, {350.0f, 0.0f, 0.0f}, 1e-3f},
        {{0.0f, -90.0f, 0.0f}, {0.0f, 270.0f, 0.0f}, 1e-3f},
        {{0.0f, 0.0f, -45.0f}, {0.0f, 0.0f, 315.0f}, 1e-3f},
        {{0.0f, 180.0f, 0.0f}, {0.0f, 180.0f, 0.0f}, 1e-3f},
        {{45.0f, -30.0f, 200.0f}, {45.0f, 330.0f, 200.0f}, 1e-3f},
        {{-45.0f, 370.0f, -1.0f}, {315.0f, 10.0f, 359.0f}, 1e-3f},
        {{-80.0f, 190.0f, 300.0f}, {280.0f, 190.0f, 300.0f}, 1e-3f},
        {{725.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, 1e-3f},
        // Tiny negative angles wrap to just under 360, which as a float is 360 itself;
        // they must read back as 0 to stay inside the range.
        {{-1e-6f, -1e-6f, -1e-6f}, {0.0f, 0.0f, 0.0f}, 1e-3f},
        // Pitch beyond 90 reads back as the equivalent pitch in [-90, 90] with the
        // yaw and roll turned half way round.
        {{100.0f, 0.0f, 0.0f}, {80.0f, 180.0f, 180.0f}, 1e-3f},
        // Close to the pole but not locked: all three angles are still recovered.
        {{89.9f, 30.0f, 10.0f}, {89.9f, 30.0f, 10.0f}, 1e-2f},
        {{-89.9f, 30.0f, 10.0f}, {270.1f, 30.0f, 10.0f}, 1e-2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Euler" + ::testing::PrintToString(c.input));
        const Quat q = Quat::Euler(c.input);
        const Vec3 back = q.eulerAngles();
        EXPECT_TRUE(test::DegreesNear(back.x, c.expected.x, c.tolerance));
        EXPECT_TRUE(test::DegreesNear(back.y, c.expected.y, c.tolerance));
        EXPECT_TRUE(test::DegreesNear(back.z, c.expected.z, c.tolerance));
        EXPECT_EQ(Quat::Euler(back), q);
    }
}

TEST(QuatTest, EulerAnglesOfALevelRotationHaveNoNegativeZero) {
    // A negative zero would be written as "-0.0" in the room result.
    for (const Quat& q : {Quat::identity(), Quat::Euler(0, 90, 0), Quat::Euler(0, 0, 30)}) {
        const Vec3 e = q.eulerAngles();
        EXPECT_FALSE(std::signbit(e.x) || std::signbit(e.y) || std::signbit(e.z))
            << e.x << " " << e.y << " " << e.z;
    }
}

TEST(QuatTest, EulerAnglesAtGimbalLockPutTheTurnIntoY) {
    struct Case {
        Vec3 input;
        Vec3 expected;
    };
    // At pitch +90 yaw and roll both turn about the same world axis and only
    // y - z survives; at -90 it is y + z.
    const Case cases[] = {
        {{90.0f, 30.0f, 10.0f}, {90.0f, 20.0f, 0.0f}},
        {{90.0f, 0.0f, 30.0f}, {90.0f, 330.0f, 0.0f}},
        {{-90.0f, 30.0f, 10.0f}, {270.0f, 40.0f, 0.0f}},
        {{270.0f, 50.0f, 0.0f}, {270.0f, 50.0f, 0.0f}},
        {{90.0f, 0.0f, 0.0f}, {90.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Euler" + ::testing::PrintToString(c.input));
        const Quat q = Quat::Euler(c.input);
        const Vec3 back = q.eulerAngles();
        EXPECT_TRUE(test::DegreesNear(back.x, c.expected.x, 1e-3f));
        EXPECT_TRUE(test::DegreesNear(back.y, c.expected.y, 1e-3f));
        EXPECT_EQ(back.z, 0.0f);
        EXPECT_EQ(Quat::Euler(back), q);
    }
}

TEST(QuatTest, AngleBetweenRotations) {
    struct Case {
        Quat a;
        Quat b;
        float expected;
        float tolerance;
    };
    const Quat q = Quat::Euler(20.0f, 30.0f, 40.0f);
    const Case cases[] = {
        {Quat::identity(), Quat::AngleAxis(90.0f, Vec3::up()), 90.0f, 1e-3f},
        // Always the short way round.
        {Quat::identity(), Quat::AngleAxis(270.0f, Vec3::up()), 90.0f, 1e-3f},
        {Quat::AngleAxis(10.0f, Vec3::right()), Quat::AngleAxis(50.0f, Vec3::right()), 40.0f,
         1e-3f},
        {q, Negated(q), 0.0f, 1e-3f},
        {q, q * Quat::AngleAxis(180.0f, Vec3::forward()), 180.0f, 1e-3f},
        // Small angles keep their precision.
        {Quat::identity(), Quat::AngleAxis(0.01f, Vec3::up()), 0.01f, 1e-4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.a) + " vs " + ::testing::PrintToString(c.b));
        EXPECT_NEAR(Quat::Angle(c.a, c.b), c.expected, c.tolerance);
        EXPECT_NEAR(Quat::Angle(c.b, c.a), c.expected, c.tolerance);
    }
}

TEST(QuatTest, LookRotationAimsForwardAndKeepsUpClose) {
    struct Case {
        Vec3 forward;
        Vec3 up;
        Vec3 expectedUp;
    };
    const Case cases[] = {
        {Vec3::forward(), Vec3::up(), Vec3::up()},
        {Vec3::right(), Vec3::up(), Vec3::up()},
        {Vec3::back(), Vec3::up(), Vec3::up()},
        {{1.0f, 0.0f, 1.0f}, Vec3::up(), Vec3::up()},
        // The up hint need not be perpendicular or unit length.
        {{0.0f, 0.0f, 5.0f}, {0.0f, 3.0f, 3.0f}, Vec3::up()},
        // A sideways hint rolls the view.
        {Vec3::forward(), {1.0f, 1.0f, 0.0f}, {kHalfSqrt2, kHalfSqrt2, 0.0f}},
        // Pitched 45 degrees down: up tips forward.
        {{0.0f, -1.0f, 1.0f}, Vec3::up(), {0.0f, kHalfSqrt2, kHalfSqrt2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("forward " + ::testing::PrintToString(c.forward) + " up " +
                     ::testing::PrintToString(c.up));
        const Quat q = Quat::LookRotation(c.forward, c.up);
        EXPECT_EQ(q * Vec3::forward(), c.forward.normalized());
        EXPECT_EQ(q * Vec3::up(), c.expectedUp);
        // A proper rotation: right completes the left-handed frame.
        EXPECT_EQ(q * Vec3::right(), Vec3::Cross(c.expectedUp, c.forward.normalized()));
    }
    EXPECT_EQ(Quat::LookRotation(Vec3::right()), Quat::AngleAxis(90.0f, Vec3::up()));
    EXPECT_EQ(Quat::LookRotation(Vec3::right()) * Vec3::forward(), Vec3::right());
}

TEST(QuatTest, LookRotationFallsBackToShortestTurnFromForward) {
    EXPECT_EQ(Quat::LookRotation(Vec3::zero()), Quat::identity());
    EXPECT_EQ(Quat::LookRotation(Vec3::zero(), Vec3::right()), Quat::identity());

    // Looking straight up or down: a pure pitch, so up tips to back or forward.
    const Quat lookUp = Quat::LookRotation(Vec3::up());
    EXPECT_EQ(lookUp, Quat::Euler(-90.0f, 0.0f, 0.0f));
    EXPECT_EQ(lookUp * Vec3::forward(), Vec3::up());
    EXPECT_EQ(lookUp * Vec3::up(), Vec3::back());

    const Quat lookDown = Quat::LookRotation(Vec3::down() * 4.0f);
    EXPECT_EQ(lookDown, Quat::Euler(90.0f, 0.0f, 0.0f));
    EXPECT_EQ(lookDown * Vec3::up(), Vec3::forward());

    // A zero or parallel up hint takes the same path.
    EXPECT_EQ(Quat::LookRotation(Vec3::right(), Vec3::zero()), Quat::AngleAxis(90.0f, Vec3::up()));
    EXPECT_EQ(Quat::LookRotation(Vec3::right(), Vec3::left()), Quat::AngleAxis(90.0f, Vec3::up()));
}

TEST(QuatTest, FromToRotationTurnsFromOntoTo) {
    struct Case {
        Vec3 from;
        Vec3 to;
        float expectedAngle;
    };
    const Case cases[] = {
        {Vec3::forward(), Vec3::right(), 90.0f},
        {{2.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 0.0f}, 90.0f},
        {Vec3::up(), {1.0f, 1.0f, 0.0f}, 45.0f},
        {Vec3::forward(), Vec3::forward(), 0.0f},
        {Vec3::forward(), Vec3::back(), 180.0f},
        // Opposite along x: the first fallback axis is degenerate there.
        {Vec3::right(), Vec3::left(), 180.0f},
        {Vec3::down(), Vec3::up(), 180.0f},
        // Almost opposite and almost equal must still land exactly on `to`.
        {Vec3::forward(), {1e-4f, 0.0f, -1.0f}, 179.99427f},
        {Vec3::forward(), {5e-6f, 0.0f, -1.0f}, 179.99971f},
        {Vec3::forward(), {1e-4f, 0.0f, 1.0f}, 0.0057296f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.from) + " -> " + ::testing::PrintToString(c.to));
        const Quat q = Quat::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Quat::Dot(q, q), 1.0f, 1e-5f);
        EXPECT_EQ(q * c.from.normalized(), c.to.normalized());
        EXPECT_NEAR(Quat::Angle(Quat::identity(), q), c.expectedAngle, 1e-3f);
    }
    EXPECT_EQ(Quat::FromToRotation(Vec3::forward(), Vec3::right()),
              Quat::AngleAxis(90.0f, Vec3::up()));
    // Half turns keep the plane of the pair: forward -> back about y leaves up alone.
    EXPECT_EQ(Quat::FromToRotation(Vec3::forward(), Vec3::back()) * Vec3::up(), Vec3::up());
    EXPECT_EQ(Quat::FromToRotation(Vec3::zero(), Vec3::right()), Quat::identity());
    EXPECT_EQ(Quat::FromToRotation(Vec3::right(), Vec3::zero()), Quat::identity());
}

TEST(QuatTest, SlerpAndLerpFollowTheShorterArc) {
    const Quat start = Quat::identity();
    const Quat end = Quat::AngleAxis(90.0f, Vec3::up());
    EXPECT_EQ(Quat::Slerp(start, end, 0.5f), Quat::AngleAxis(45.0f, Vec3::up()));
    // Constant angular speed: a quarter of the way is a quarter of the angle.
    EXPECT_NEAR(Quat::Angle(start, Quat::Slerp(start, end, 0.25f)), 22.5f, 1e-3f);
    EXPECT_EQ(Quat::Slerp(start, end, 2.0f), end);
    EXPECT_EQ(Quat::Slerp(start, end, -1.0f), start);
    EXPECT_EQ(Quat::SlerpUnclamped(start, end, 1.5f), Quat::AngleAxis(135.0f, Vec3::up()));
    // The sign of either end must not send us the long way round.
    EXPECT_EQ(Quat::Slerp(start, Negated(end), 0.5f), Quat::AngleAxis(45.0f, Vec3::up()));
    EXPECT_EQ(Quat::Slerp(Quat::AngleAxis(-170.0f, Vec3::up()), Quat::AngleAxis(170.0f, Vec3::up()),
                          0.5f),
              Quat::AngleAxis(180.0f, Vec3::up()));
    // Nearly equal ends: no division by a vanishing sine.
    const Quat close = Quat::AngleAxis(1e-3f, Vec3::up());
    const Quat mid = Quat::Slerp(start, close, 0.5f);
    EXPECT_TRUE(std::isfinite(mid.x) && std::isfinite(mid.w));
    EXPECT_NEAR(Quat::Angle(start, mid), 5e-4f, 1e-4f);

    EXPECT_EQ(Quat::Lerp(start, end, 0.5f), Quat::AngleAxis(45.0f, Vec3::up()));
    EXPECT_EQ(Quat::Lerp(start, end, 3.0f), end);
    EXPECT_EQ(Quat::Lerp(start, Negated(end), 0.5f), Quat::AngleAxis(45.0f, Vec3::up()));
    const Quat lerped = Quat::Lerp(start, end, 0.3f);
    EXPECT_NEAR(Quat::Dot(lerped, lerped), 1.0f, 1e-5f);
}

TEST(QuatTest, RotateTowardsStepsByAtMostTheLimit) {
    const Quat start = Quat::identity();
    const Quat end = Quat::AngleAxis(90.0f, Vec3::up());
    EXPECT_EQ(Quat::RotateTowards(start, end, 30.0f), Quat::AngleAxis(30.0f, Vec3::up()));
    EXPECT_EQ(Quat::RotateTowards(start, end, 120.0f), end);
    EXPECT_EQ(Quat::RotateTowards(start, end, 0.0f), start);
    EXPECT_EQ(Quat::RotateTowards(start, end, -30.0f), Quat::AngleAxis(-30.0f, Vec3::up()));
    EXPECT_EQ(Quat::RotateTowards(end, end, 5.0f), end);
}

TEST(QuatTest, ToAngleAxisReportsTheShortTurn) {
    struct Case {
        Quat q;
        float expectedAngle;
        Vec3 expectedAxis;
    };
    const Case cases[] = {
        {Quat::AngleAxis(120.0f, {0.0f, 2.0f, 0.0f}), 120.0f, Vec3::up()},
        {Quat::AngleAxis(-120.0f, Vec3::up()), 120.0f, Vec3::down()},
        {Quat::AngleAxis(270.0f, Vec3::up()), 90.0f, Vec3::down()},
        {Quat::identity(), 0.0f, Vec3::right()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.q));
        float angle = -1.0f;
        Vec3 axis;
        c.q.ToAngleAxis(angle, axis);
        EXPECT_NEAR(angle, c.expectedAngle, 1e-3f);
        EXPECT_EQ(axis, c.expectedAxis);
    }
    // A half turn about +z and about -z are the same rotation; either axis will do,
    // but it must rebuild the rotation.
    const Quat halfTurn = Quat::AngleAxis(180.0f, Vec3::forward());
    float angle = -1.0f;
    Vec3 axis;
    halfTurn.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 180.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(axis.z), 1.0f, 1e-6f);
    EXPECT_EQ(Quat::AngleAxis(angle, axis), halfTurn);
}

TEST(QuatTest, MatrixRoundTrip) {
    // Covers every branch of the extraction: positive trace and each of x, y, z
    // being the largest diagonal entry.
    const Quat cases[] = {
        Quat::identity(),
        Quat::Euler(10.0f, 20.0f, 30.0f),
        Quat::Euler(-100.0f, 250.0f, 33.0f),
        Quat::AngleAxis(180.0f, Vec3::right()),
        Quat::AngleAxis(180.0f, Vec3::up()),
        Quat::AngleAxis(180.0f, Vec3::forward()),
        Quat::AngleAxis(180.0f, {1.0f, 1.0f, 0.0f}),
        Quat::AngleAxis(170.0f, {1.0f, -2.0f, 3.0f}),
    };
    for (const Quat& q : cases) {
        SCOPED_TRACE(::testing::PrintToString(q));
        const Matrix4x4 m = q.ToMatrix();
        EXPECT_EQ(m.GetColumn(0), q * Vec3::right());
        EXPECT_EQ(m.GetColumn(1), q * Vec3::up());
        EXPECT_EQ(m.GetColumn(2), q * Vec3::forward());
        EXPECT_EQ(m.GetColumn(3), Vec3::zero());
        EXPECT_EQ(m.at(3, 3), 1.0f);
        EXPECT_EQ(Quat::FromMatrix(m), q);
    }
}

TEST(QuatTest, FromMatrixIgnoresScaleAndTranslation) {
    const Quat q = Quat::Euler(15.0f, -70.0f, 120.0f);
    EXPECT_EQ(Quat::FromMatrix(Matrix4x4::TRS({4.0f, -5.0f, 6.0f}, q, {2.0f, 0.5f, 7.0f})), q);
    EXPECT_EQ(Quat::FromMatrix(Matrix4x4::Scale({3.0f, 3.0f, 3.0f})), Quat::identity());
}

TEST(QuatTest, FromMatrixFlipsZToUndoAReflection) {
    const Quat q = Quat::Euler(15.0f, -70.0f, 120.0f);
    // Mirrored along z: flipping z back recovers the rotation exactly.
    EXPECT_EQ(Quat::FromMatrix(Matrix4x4::TRS(Vec3::zero(), q, {1.0f, 1.0f, -1.0f})), q);
    // Mirrored along x: columns (-1,0,0), (0,1,0), (0,0,1) become a half turn about y.
    EXPECT_EQ(Quat::FromMatrix(Matrix4x4::Scale({-1.0f, 1.0f, 1.0f})),
              Quat::AngleAxis(180.0f, Vec3::up()));
    EXPECT_EQ(Quat::FromMatrix(Matrix4x4::TRS(Vec3::zero(), q, {-2.0f, 1.0f, 1.0f})),
              q * Quat::AngleAxis(180.0f, Vec3::up()));
    // Point reflection: x and y negated and z flipped back is a half turn about z.
    EXPECT_EQ(Quat::FromMatrix(Matrix4x4::Scale({-1.0f, -1.0f, -1.0f})),
              Quat::AngleAxis(180.0f, Vec3::forward()));
}

TEST(QuatTest, FromMatrixWithCollapsedAxisIsIdentity) {
    const Quat q = Quat::Euler(15.0f, -70.0f, 120.0f);
    EXPECT_EQ(Quat::FromMatrix(Matrix4x4::TRS(Vec3::zero(), q, {1.0f, 0.0f, 1.0f})),
              Quat::identity());
    EXPECT_EQ(Quat::FromMatrix(Matrix4x4::zero()), Quat::identity());
}

}  // namespace
}  // namespace orrin::platform
