#pragma once

#include <gtest/gtest.h>

#include "platform/math/Vec3.h"

namespace orrin::testing {

// EXPECT_TRUE(Near(actual, expected)): the two points within `tolerance` of each other, with
// both printed when they are not.
inline ::testing::AssertionResult Near(const platform::Vec3& actual, const platform::Vec3& expected,
                                       float tolerance = 1e-4f) {
    if ((actual - expected).magnitude() <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(actual) << " is not within " << tolerance << " of "
           << ::testing::PrintToString(expected);
}

}  // namespace orrin::testing
