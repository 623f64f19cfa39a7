/*
 * Makes GoogleTest failures on the math types readable and offers tolerant comparisons for
 * matrices and angles. The comparisons return an AssertionResult, so a test wraps them in
 * EXPECT_TRUE and the message built here appears when they fail. MatricesNear prints whole
 * matrices through PrintToString, which in turn picks up the matrix printer defined above it.
 */
#pragma once

// Printers so failed expectations show values instead of raw bytes, plus the
// near-comparisons the math tests share.

#include <gtest/gtest.h>

#include <ostream>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace orrin::platform {

// GoogleTest finds these overloads by argument-dependent lookup, so they must stay in the
// namespace of the types they print, not in the nested test namespace.
inline void PrintTo(const Vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Quat& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
// Writes the matrix on a single line with rows split by semicolons, so the identity starts "[1, 0,
// 0, 0; 0, 1, 0, 0;".
inline void PrintTo(const Matrix4x4& m, std::ostream* os) {
    for (int row = 0; row < 4; ++row) {
        *os << (row == 0 ? "[" : " ");
        for (int col = 0; col < 4; ++col) {
            *os << m.at(row, col) << (col < 3 ? ", " : "");
        }
        *os << (row == 3 ? "]" : ";");
    }
}

}  // namespace orrin::platform

namespace orrin::platform::test {

// Stops at the first element that is off by more than the tolerance, in row order, and reports it
// along with both matrices. A difference equal to the tolerance still passes.
inline ::testing::AssertionResult MatricesNear(const Matrix4x4& actual, const Matrix4x4& expected,
                                               float tolerance = 1e-5f) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const float diff = actual.at(row, col) - expected.at(row, col);
            if (diff > tolerance || diff < -tolerance) {
                return ::testing::AssertionFailure()
                       << "element (" << row << ", " << col << ") is " << actual.at(row, col)
                       << ", expected " << expected.at(row, col) << "\n  actual   "
                       << ::testing::PrintToString(actual) << "\n  expected "
                       << ::testing::PrintToString(expected);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Euler readbacks live on a circle: 359.99997 and 0 are the same angle, but a
// readback must still fall in [0, 360).
inline ::testing::AssertionResult DegreesNear(float actual, float expected, float tolerance) {
    // Written as a negated range test so that NaN, which fails every comparison, is rejected here
    // too.
    if (!(actual >= 0.0f && actual < 360.0f)) {
        return ::testing::AssertionFailure() << actual << " is outside [0, 360)";
    }
    // Folds the difference into (-180, 180] to measure the short way round: 359.5 against 0 gives
    // 359.5 - 360 = -0.5. `expected` may lie outside [0, 360), so 270 matches -90.
    float diff = actual - expected;
    while (diff > 180.0f) {
        diff -= 360.0f;
    }
    while (diff <= -180.0f) {
        diff += 360.0f;
    }
    if (diff > tolerance || diff < -tolerance) {
        return ::testing::AssertionFailure()
               << actual << " is not within " << tolerance << " degrees of " << expected;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace orrin::platform::test
