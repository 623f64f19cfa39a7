#include <gtest/gtest.h>

#include "MathTestSupport.h"
#include "platform/math/Pose.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace orrin::platform {
namespace {

TEST(PoseTest, IdentityMeansNoAim) {
    EXPECT_TRUE(Pose::identity().IsIdentity());
    EXPECT_TRUE(Pose{}.IsIdentity());
    // Either sign of the identity quaternion is the same "no turn".
    EXPECT_TRUE((Pose{Vec3::zero(), Quat{0.0f, 0.0f, 0.0f, -1.0f}}).IsIdentity());

    struct Case {
        const char* name;
        Pose pose;
    };
    // The position test is exact: a real pose a hair from the origin is still an aim,
    // even though Vec3's == would call that position zero.
    const Case aims[] = {
        {"tiny offset", {{0.0f, 1e-7f, 0.0f}, Quat::identity()}},
        {"offset", {{1.0f, 0.0f, 0.0f}, Quat::identity()}},
        {"turned at origin", {Vec3::zero(), Quat::AngleAxis(10.0f, Vec3::up())}},
    };
    for (const Case& c : aims) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.pose.IsIdentity());
    }
}

TEST(PoseTest, AxesFollowTheRotation) {
    const Pose pose{{1.0f, 2.0f, 3.0f}, Quat::AngleAxis(90.0f, Vec3::up())};
    EXPECT_EQ(pose.forward(), Vec3::right());
    EXPECT_EQ(pose.right(), Vec3::back());
    EXPECT_EQ(pose.up(), Vec3::up());

    const Pose pitched{Vec3::zero(), Quat::Euler(90.0f, 0.0f, 0.0f)};
    EXPECT_EQ(pitched.forward(), Vec3::down());
    EXPECT_EQ(pitched.up(), Vec3::forward());
    EXPECT_EQ(Pose::identity().forward(), Vec3::forward());
}

TEST(PoseTest, EqualityComparesPositionAndRotation) {
    const Quat q = Quat::Euler(10.0f, 20.0f, 30.0f);
    const Pose a{{1.0f, 2.0f, 3.0f}, q};
    EXPECT_TRUE(a == (Pose{{1.0f, 2.0f, 3.0f + 5e-6f}, Quat{-q.x, -q.y, -q.z, -q.w}}));
    EXPECT_FALSE(a == (Pose{{1.0f, 2.0f, 3.1f}, q}));
    EXPECT_TRUE(a != (Pose{{1.0f, 2.0f, 3.0f}, Quat::identity()}));
}

}  // namespace
}  // namespace orrin::platform
