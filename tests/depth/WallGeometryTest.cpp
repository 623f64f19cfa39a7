#include "depth/WallGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "platform/math/Quat.h"

namespace orrin {
namespace {

using platform::Quat;
using platform::Vec3;

constexpr float kWallGeometryNaN = std::numeric_limits<float>::quiet_NaN();

TEST(WallGeometryTest, TheAngleBetweenWallsIsTheTurnFromOneToTheOther) {
    struct Case {
        Vec3 normal;
        Vec3 other;
        float angle;
    };
    const Case cases[] = {
        {Vec3::forward(), Vec3::left(), 90.0f},      // meeting square
        {Vec3::forward(), Vec3::back(), 0.0f},       // facing each other
        {Vec3::forward(), Vec3::forward(), 180.0f},  // one plane
        {Vec3::forward(), Quat::AngleAxis(135.0f, Vec3::up()) * Vec3::forward(), 45.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(WallGeometry::AngleBetweenWalls(c.normal, c.other), c.angle, 1e-3f);
    }
}

TEST(WallGeometryTest, ThreePlanesMeetInOnePointOrNone) {
    struct Case {
        const char* what;
        Vec3 n2;
        float d2;
        Vec3 n3;
        float d3;
        std::optional<Vec3> point;
    };
    // The floor y = -1.2 with each pair of walls.
    const Case cases[] = {
        {"square walls", {0, 0, 1}, 0.0f, {-1, 0, 0}, -4.0f, Vec3{4.0f, -1.2f, 0.0f}},
        {"walls at 45°",
         {0, 0, 1},
         1.0f,
         Vec3{1, 0, 1}.normalized(),
         std::sqrt(2.0f),
         Vec3{1.0f, -1.2f, 1.0f}},
        {"parallel walls", {0, 0, 1}, 0.0f, {0, 0, -1}, -3.0f, std::nullopt},
        {"a wall lying flat", {0, 0, 1}, 0.0f, {0, 1, 0}, 1.3f, std::nullopt},
        {"a normal of no length", {0, 0, 1}, 0.0f, {0, 0, 0}, 0.0f, std::nullopt},
        {"a normal that is not a number",
         {0, 0, 1},
         0.0f,
         {kWallGeometryNaN, 0, 0},
         0.0f,
         std::nullopt},
        {"a distance that is not a number",
         {0, 0, 1},
         0.0f,
         {1, 0, 0},
         kWallGeometryNaN,
         std::nullopt},
        {"nearly parallel walls far away",
         {0, 0, 1},
         0.0f,
         Vec3{1e-8f, 0, -1}.normalized(),
         -3.0f,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Vec3> point =
            WallGeometry::IntersectThreePlanes(Vec3::up(), -1.2f, c.n2, c.d2, c.n3, c.d3);
        ASSERT_EQ(point.has_value(), c.point.has_value());
        if (point) {
            EXPECT_NEAR(point->x, c.point->x, 1e-5f);
            EXPECT_NEAR(point->y, c.point->y, 1e-5f);
            EXPECT_NEAR(point->z, c.point->z, 1e-5f);
        }
    }
}

TEST(WallGeometryTest, APointMovesAlongTheNormalOntoTheWall) {
    const std::optional<Vec3> onWall =
        WallGeometry::ProjectOntoWall({1.0f, -1.2f, 1.0f}, {2.0f, 0.05f, 0.0f}, Vec3::forward());
    ASSERT_TRUE(onWall.has_value());
    EXPECT_NEAR(onWall->x, 1.0f, 1e-6f);
    EXPECT_NEAR(onWall->y, -1.2f, 1e-6f);
    EXPECT_NEAR(onWall->z, 0.0f, 1e-6f);

    EXPECT_FALSE(WallGeometry::ProjectOntoWall({1, 0, 1}, {2, 0, 0}, Vec3::zero()));
    EXPECT_FALSE(
        WallGeometry::ProjectOntoWall({1, 0, 1}, {2, 0, kWallGeometryNaN}, Vec3::forward()));
}

}  // namespace
}  // namespace orrin
