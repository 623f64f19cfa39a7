// The side of a wall the camera stands on, snapping of corners to a grid of angles, and the
// floor plane test.

#include "actors/ArUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "ar/ArPlane.h"
#include "ar/ArPlaneManager.h"
#include "ar/ArSceneFixture.h"
#include "bridge/ArCaptureConfig.h"
#include "platform/math/Quat.h"
#include "support/EngineFixture.h"
#include "support/VectorMatchers.h"

namespace orrin {
namespace {

using platform::Pose;
using platform::Quat;
using platform::Vec2;
using platform::Vec3;
using testing::Near;

Pose At(Vec3 position) {
    return {position, Quat::identity()};
}

TEST(ArUtilsTest, OrientationSignTellsTheCameraSideOfTheWall) {
    struct SideCase {
        const char* name;
        Vec3 camera;
        float sign;  // 1, −1, or 0 in line
    };
    // The wall runs from (1, -1.3, 1) towards +z.
    const Vec3 last{1, -1.3f, 1};
    const Vec3 aim{1, -1.3f, 3};
    const SideCase cases[] = {
        {"on +x, at floor height", {2, -1.3f, 2}, 1},
        {"on −x, at floor height", {-0.5f, -1.3f, 1.5f}, -1},
        {"on +x, at eye height", {1.8f, 0, 0.5f}, 1},
        {"on −x, at eye height", {0.2f, 0, 4}, -1},
        {"in line beyond the aim", {1, -1.3f, 5}, 0},
        {"straight above the wall", {1, 0.2f, 2}, 0},
    };
    for (const SideCase& c : cases) {
        SCOPED_TRACE(c.name);
        const float value = ArUtils::GetOrientationSign(At(aim), At(last), At(c.camera));
        EXPECT_LE(std::abs(value), 1.0f);
        if (c.sign == 0) {
            EXPECT_EQ(value, 0.0f);
        } else {
            EXPECT_GT(value * c.sign, 0.0f);
        }
    }
}

// A previous wall and a new corner `angleDeg` from its perpendicular s towards it, in a frame
// given by where the previous corner stands and which way the previous wall heads.
struct SnapFrame {
    const char* name;
    Vec3 prevCorner;
    double headingDeg;

    // Unit direction back along the previous wall, and s = that × up.
    Vec3 Back() const {
        const double heading = headingDeg * std::numbers::pi / 180.0;
        return {static_cast<float>(std::sin(heading)), 0, static_cast<float>(std::cos(heading))};
    }
    Vec3 Across() const { return {-Back().z, 0, Back().x}; }
    Vec3 PrevPrevCorner() const { return prevCorner + Back() * 2.5f; }
    Vec3 Corner(double angleDeg, double distance) const {
        const double angle = angleDeg * std::numbers::pi / 180.0;
        return prevCorner + Across() * static_cast<float>(distance * std::cos(angle)) +
               Back() * static_cast<float>(distance * std::sin(angle));
    }
};

TEST(ArUtilsTest, SnapCornerTurnsTheWallOntoTheNearestMultipleWithinSevenDegrees) {
    struct SnapCase {
        const char* name;
        double angleDeg;
        float roundingAngle;
        bool moves;
        double snappedDeg;
    };
    const SnapCase cases[] = {
        {"98° on 15°: 7° correction, the largest made", 98, 15, true, 105},
        {"97.4° on 15°: nearest 90°, 7.4° away", 97.4, 15, false, 0},
        {"92° on 15°", 92, 15, true, 90},
        {"-47° on 15°", -47, 15, true, -45},
        {"12.5° on 5°: half way, to the even multiple", 12.5, 5, true, 10},
        {"17.5° on 5°: half way, to the even multiple", 17.5, 5, true, 20},
        {"33° on 5°", 33, 5, true, 35},
    };
    // Away from the origin float positions carry noise of a few millionths of a degree, which
    // must not decide a half step or the 7° limit.
    const SnapFrame frames[] = {
        {"at the origin, previous wall along z", {0, 0, 0}, 0},
        {"away from the origin, previous wall at 33°", {3.7f, -1.3f, -2.2f}, 33},
    };
    constexpr double kWall = 1.3;
    for (const SnapFrame& frame : frames) {
        for (const SnapCase& c : cases) {
            SCOPED_TRACE(::testing::Message() << frame.name << ": " << c.name);
            const Vec3 corner = frame.Corner(c.angleDeg, kWall);
            const Vec3 snapped = ArUtils::SnapCorner(frame.PrevPrevCorner(), frame.prevCorner,
                                                     corner, c.roundingAngle);
            // The new wall is projected onto the snapped direction.
            const double projected =
                kWall * std::cos((c.angleDeg - c.snappedDeg) * std::numbers::pi / 180.0);
            const Vec3 expected = c.moves ? frame.Corner(c.snappedDeg, projected) : corner;
            EXPECT_TRUE(Near(snapped, expected));
        }
    }
}

class SnapCornerRefusalTest : public testing::EngineFixture {};

TEST_F(SnapCornerRefusalTest, NoAngleOrNoPreviousDirectionLeavesTheCornerWithAnErrorLine) {
    struct RefusalCase {
        const char* name;
        Vec3 prevPrevCorner;
        float roundingAngle;
    };
    const Vec3 prev{1, -1.3f, 1};
    const Vec3 corner{2.2f, -1.3f, 1.1f};
    const Vec3 prevPrev{1, -1.3f, 3};
    const RefusalCase cases[] = {
        {"zero rounding angle", prevPrev, 0},
        {"negative rounding angle", prevPrev, -15},
        {"rounding angle not a number", prevPrev, std::numeric_limits<float>::quiet_NaN()},
        {"infinite rounding angle", prevPrev, std::numeric_limits<float>::infinity()},
        {"previous wall of no length", prev, 15},
        {"previous wall straight up", prev + Vec3{0, 2.4f, 0}, 15},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        bridge.errors.clear();
        const Vec3 result = ArUtils::SnapCorner(c.prevPrevCorner, prev, corner, c.roundingAngle);
        EXPECT_EQ(result, corner);
        EXPECT_EQ(bridge.errors.size(), 1u);
    }
}

class CheckIfPlaneIsValidTest : public testing::ArSceneFixture {};

TEST_F(CheckIfPlaneIsValidTest, FloorIsLevelLargeEnoughAndStrictlyWithinTheDistances) {
    struct PlaneCase {
        const char* name;
        Vec2 size;
        Vec3 euler;
        float distance;
        bool valid;
    };
    const PlaneCase cases[] = {
        {"0.6 × 0.4 m, sum 1 m", {0.6f, 0.4f}, {}, 1.0f, true},
        {"0.6 × 0.39 m", {0.6f, 0.39f}, {}, 1.0f, false},
        {"at the minimum distance", {2, 2}, {}, 0.6f, false},
        {"just beyond the minimum distance", {2, 2}, {}, 0.61f, true},
        {"at the maximum distance", {2, 2}, {}, 2.0f, false},
        {"just within the maximum distance", {2, 2}, {}, 1.99f, true},
        {"tilted 0.9° about x", {2, 2}, {0.9f, 0, 0}, 1.0f, true},
        {"tilted -0.9° about x", {2, 2}, {-0.9f, 0, 0}, 1.0f, true},
        {"tilted 0.9° about z", {2, 2}, {0, 0, 0.9f}, 1.0f, true},
        {"tilted -0.9° about z", {2, 2}, {0, 0, -0.9f}, 1.0f, true},
        {"tilted 1.2° about x", {2, 2}, {1.2f, 0, 0}, 1.0f, false},
        {"tilted -1.2° about x", {2, 2}, {-1.2f, 0, 0}, 1.0f, false},
        {"tilted 1.2° about z", {2, 2}, {0, 0, 1.2f}, 1.0f, false},
        {"tilted -1.2° about z", {2, 2}, {0, 0, -1.2f}, 1.0f, false},
        {"turned about the vertical, tilted 0.9°", {2, 2}, {0.9f, 137, -0.9f}, 1.0f, true},
        {"turned about the vertical, tilted 1.2°", {2, 2}, {0, 137, 1.2f}, 1.0f, false},
        {"facing down, turned over x", {2, 2}, {180, 0, 0}, 1.0f, false},
        {"facing down, turned over z", {2, 2}, {0, 0, 180}, 1.0f, false},
    };
    ArCaptureConfig config;
    config.MinPlaneDistanceFromCamera = 0.6f;
    config.MaxPlaneDistanceFromCamera = 2.0f;
    uint64_t id = 1;
    for (const PlaneCase& c : cases) {
        SCOPED_TRACE(c.name);
        ar::PlaneData data = Floor(id, {0.4f, -1.3f, 0.8f}, c.size);
        data.pose.rotation = Quat::Euler(c.euler);
        ASSERT_TRUE(Feed({data})) << lastError;
        const ar::ArPlane* plane = ar.planeManager->GetPlane(Id(id++));
        ASSERT_NE(plane, nullptr);
        EXPECT_EQ(ArUtils::CheckIfPlaneIsValid(*plane, c.distance, config), c.valid);
    }
}

}  // namespace
}  // namespace orrin
