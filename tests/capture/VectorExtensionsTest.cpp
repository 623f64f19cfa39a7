/*
 * Checks the vector helpers against small values worked out by hand: a floor distance that leaves
 * height out, conversions between shapes, and setters that write through a reference.
 */
#include "capture/VectorExtensions.h"

#include <gtest/gtest.h>

#include "platform/math/Quat.h"

namespace orrin {
namespace {

using platform::Vec3;

TEST(VectorExtensionsTest, FloorDistanceAddsTheXAndZDifferences) {
    struct DistanceCase {
        Vec3 origin;
        Vec3 other;
        float distance;
    };
    // The distance is |dx| + |dz|: the third case gives |1 - (-1)| + |2 - 2.5| = 2.5, and the y
    // values play no part.
    const DistanceCase cases[] = {
        {{0, 0, 0}, {3, 5, 4}, 7},  // not the straight-line 5
        {{3, 5, 4}, {0, 0, 0}, 7},
        {{1, -1.3f, 2}, {-1, 0.7f, 2.5f}, 2.5f},
        {{-2, 0, -3}, {-2, 9, -3}, 0},
    };
    for (const DistanceCase& c : cases) {
        EXPECT_FLOAT_EQ(VectorExtensions::DistanceOnXZOnly(c.origin, c.other), c.distance);
    }
}

TEST(VectorExtensionsTest, ConversionsKeepTheComponentsTheyName) {
    const platform::Pose pose = VectorExtensions::ToPose({1, 2, 3});
    EXPECT_EQ(pose.position, (Vec3{1, 2, 3}));
    EXPECT_EQ(pose.rotation, platform::Quat::identity());

    const Vec3 fromPlane = VectorExtensions::ToVector3({4, 5});
    EXPECT_EQ(fromPlane.x, 4);
    EXPECT_EQ(fromPlane.y, 5);
    EXPECT_EQ(fromPlane.z, 0);
}

TEST(VectorExtensionsTest, SettersChangeTheCallersVectorInPlace) {
    Vec3 vector{1, 2, 3};
    // The calls build on one another, so the comparisons after SetX, SetY and SetZ also show that
    // the other components were kept.
    VectorExtensions::SetX(vector, -4);
    EXPECT_EQ(vector, (Vec3{-4, 2, 3}));
    VectorExtensions::SetY(vector, 5.5f);
    EXPECT_EQ(vector, (Vec3{-4, 5.5f, 3}));
    VectorExtensions::SetZ(vector, 0);
    EXPECT_EQ(vector, (Vec3{-4, 5.5f, 0}));
    VectorExtensions::SetFromVector(vector, {7, 8, 9});
    EXPECT_EQ(vector, (Vec3{7, 8, 9}));
}

}  // namespace
}  // namespace orrin
