// The depth-sensor framework's classified planes: which walls a view reports, how a wall grows
// as the view sweeps along it, their exact poses without noise, the ceiling, and their ids.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sim/ClassifiedPlaneTracker.h"
#include "sim/Noise.h"
#include "sim/Quat.h"
#include "sim/Room.h"
#include "sim/SensorOptics.h"
#include "sim/SimDevice.h"

namespace orrin::sim {
namespace {

// A 4 m x 8 m room, 2.5 m high, its tracked origin at its first corner: wall 0 runs along
// z = 0 (facing +z), wall 1 along x = 4, wall 2 along z = 8, wall 3 along x = 0.
Room TrackerLongRoom() {
    Room room;
    room.name = "long";
    room.height = 2.5;
    room.corners = {{0, 0}, {4, 0}, {4, 8}, {0, 8}};
    return room;
}

// A portrait phone's sensor.
SensorOptics TrackerOptics() {
    const DeviceCamera camera;
    return {camera.focal, camera.intrinsicsWidth, camera.intrinsicsHeight};
}

// The eye at the standing height, in room coordinates.
Vec3 TrackerEye(Vec2 position) {
    return {position.x, 1.5, position.z};
}

std::set<int> ReportedWalls(const ClassifiedPlaneTracker& tracker, const Room& room) {
    std::set<int> walls;
    for (int wall = 0; wall < room.WallCount(); ++wall) {
        if (tracker.ReportedWall(wall)) {
            walls.insert(wall);
        }
    }
    return walls;
}

Vec3 TrackerRotated(const orrin_pose& pose, Vec3 axis) {
    const Quat rotation{pose.rotation[0], pose.rotation[1], pose.rotation[2], pose.rotation[3]};
    return rotation.Rotate(axis);
}

struct TrackerSightCase {
    const char* what;
    Vec2 position;
    double yaw;    // 0 looks along +z, 90 along +x
    double pitch;  // positive looks down
    std::set<int> walls;
    bool ceiling;
};

TEST(ClassifiedPlaneTrackerTest, ReportsTheWallsTheViewFacesInRangeAndTheCeilingLookedUpAt) {
    const Room room = TrackerLongRoom();
    const TrackerSightCase cases[] = {
        {"facing wall 0 from 1.5 m", {2, 1.5}, 180, 10, {0}, false},
        {"wall 0 behind, wall 2 faced 4 m ahead", {2, 4}, 0, 10, {2}, false},
        {"wall 3 grazed 0.3 m to the left", {0.3, 4}, 0, 10, {2}, false},
        {"wall 0 faced but 7.5 m off", {2, 7.5}, 180, 10, {}, false},
        {"looking down at the floor", {2, 4}, 0, 80, {}, false},
        {"looking up", {2, 4}, 0, -60, {}, true},
    };
    for (const TrackerSightCase& c : cases) {
        Noise noise(NoiseLevel::None, 1);
        ClassifiedPlaneTracker tracker(room, noise, TrackerOptics(), 1);
        tracker.Look(TrackerEye(c.position), Quat::FromYawPitchRoll(c.yaw, c.pitch, 0));
        EXPECT_EQ(tracker.Advance(0.0, true), !c.walls.empty() || c.ceiling) << c.what;
        EXPECT_EQ(ReportedWalls(tracker, room), c.walls) << c.what;
        EXPECT_EQ(tracker.ceilingReported(), c.ceiling) << c.what;
        EXPECT_TRUE(tracker.updated().empty()) << c.what;
        for (const orrin_plane& plane : tracker.added()) {
            const bool ceiling = plane.classification == ORRIN_PLANE_CLASSIFICATION_CEILING;
            EXPECT_EQ(plane.alignment, ceiling ? ORRIN_PLANE_ALIGNMENT_HORIZONTAL_DOWN
                                               : ORRIN_PLANE_ALIGNMENT_VERTICAL)
                << c.what;
            if (!ceiling) {
                EXPECT_EQ(plane.classification, ORRIN_PLANE_CLASSIFICATION_WALL) << c.what;
                EXPECT_EQ(plane.boundary_count, 4) << c.what;
            }
        }
    }
}

TEST(ClassifiedPlaneTrackerTest, WithoutNoiseAWallPlaneLiesOnTheTrueWallFacingIntoTheRoom) {
    const Room room = TrackerLongRoom();
    Noise noise(NoiseLevel::None, 1);
    ClassifiedPlaneTracker tracker(room, noise, TrackerOptics(), 1);
    // Square on to wall 0, 1.5 m from it, at its middle: the view is centred on (2, eye).
    tracker.Look(TrackerEye({2, 1.5}), Quat::FromYawPitchRoll(180, 0, 0));
    ASSERT_TRUE(tracker.Advance(0.0, true));
    const std::optional<orrin_plane> wall = tracker.ReportedWall(0);
    ASSERT_TRUE(wall);
    EXPECT_NEAR(wall->pose.position[0], 2.0, 1e-5);
    EXPECT_NEAR(wall->pose.position[1], 0.0, 1e-5) << "eye height: the world's origin";
    EXPECT_NEAR(wall->pose.position[2], 0.0, 1e-6) << "on the wall";
    const Vec3 normal = TrackerRotated(wall->pose, {0, 1, 0});
    const Vec3 along = TrackerRotated(wall->pose, {1, 0, 0});
    const Vec3 local = TrackerRotated(wall->pose, {0, 0, 1});
    EXPECT_NEAR(normal.z, 1.0, 1e-6) << "into the room";
    EXPECT_NEAR(along.x, 1.0, 1e-6) << "from the wall's first corner to its second";
    EXPECT_NEAR(local.y, -1.0, 1e-6);
    // What the view spans at 1.5 m, well inside the wall.
    EXPECT_GT(wall->size[0], ClassifiedPlaneTracker::kMinWidth);
    EXPECT_LT(wall->size[0], 2.0);
    EXPECT_GT(wall->size[1], 1.0);
    EXPECT_LE(wall->size[1], 2.5);
    const float halfWidth = wall->size[0] / 2;
    const float halfHeight = wall->size[1] / 2;
    const std::vector<float> rectangle{-halfWidth, -halfHeight, halfWidth,  -halfHeight,
                                       halfWidth,  halfHeight,  -halfWidth, halfHeight};
    EXPECT_EQ(std::vector<float>(wall->boundary, wall->boundary + 8), rectangle);
}

TEST(ClassifiedPlaneTrackerTest, NoiseMovesAndTurnsAWallPlaneALittleTheSameWayForTheSameSeed) {
    const Room room = TrackerLongRoom();
    std::vector<float> offsets;
    for (std::uint64_t seed : {5u, 5u, 6u}) {
        Noise noise(NoiseLevel::High, seed);
        ClassifiedPlaneTracker tracker(room, noise, TrackerOptics(), seed);
        tracker.Look(TrackerEye({2, 1.5}), Quat::FromYawPitchRoll(180, 0, 0));
        ASSERT_TRUE(tracker.Advance(0.0, true));
        const orrin_plane wall = *tracker.ReportedWall(0);
        const PlaneNoiseProfile profile = Noise::PlaneProfile(NoiseLevel::High);
        // The centre moves along the normal and the height follows the floor's error.
        EXPECT_LE(std::fabs(wall.pose.position[2]), 2.5 * profile.offset + 1e-6);
        EXPECT_NEAR(wall.pose.position[1], noise.FloorHeightError(), 2.5 * profile.extent);
        const Vec3 normal = TrackerRotated(wall.pose, {0, 1, 0});
        EXPECT_NEAR(normal.y, 0.0, 1e-6) << "still vertical";
        EXPECT_LE(std::acos(normal.z) * 180 / 3.14159265358979, 2.5 * profile.angle + 1e-3);
        offsets.push_back(wall.pose.position[2]);
    }
    EXPECT_EQ(offsets[0], offsets[1]);
    EXPECT_NE(offsets[0], offsets[2]);
    EXPECT_NE(offsets[0], 0.0f);
}

TEST(ClassifiedPlaneTrackerTest, AWallGrowsAlongAsTheViewSweepsItAndIsReportedAsAnUpdate) {
    const Room room = TrackerLongRoom();
    Noise noise(NoiseLevel::None, 1);
    ClassifiedPlaneTracker tracker(room, noise, TrackerOptics(), 1);
    const Quat facingWall0 = Quat::FromYawPitchRoll(180, 0, 0);
    tracker.Look(TrackerEye({1, 1.5}), facingWall0);
    ASSERT_TRUE(tracker.Advance(0.0, true));
    const orrin_plane first = *tracker.ReportedWall(0);

    // Walking 2 m along the wall, still facing it.
    for (double x = 1.0; x <= 3.0 + 1e-9; x += 0.1) {
        tracker.Look(TrackerEye({x, 1.5}), facingWall0);
    }
    EXPECT_FALSE(tracker.Advance(0.1, true)) << "changes wait for the next report";
    ASSERT_TRUE(tracker.Advance(ClassifiedPlaneTracker::kReportSeconds, true));
    EXPECT_TRUE(tracker.added().empty());
    ASSERT_EQ(tracker.updated().size(), 1u);
    const orrin_plane grown = tracker.updated().front();
    EXPECT_EQ(grown.id.high, first.id.high);
    EXPECT_EQ(grown.id.low, first.id.low);
    EXPECT_NEAR(grown.size[0], first.size[0] + 2.0, 1e-4);
    EXPECT_NEAR(grown.size[1], first.size[1], 1e-6) << "the same heights seen";
    EXPECT_NEAR(grown.pose.position[0], 2.0, 1e-5);
    EXPECT_NEAR(grown.pose.position[2], 0.0, 1e-6);

    // Seeing the same part again reports nothing.
    tracker.Look(TrackerEye({2, 1.5}), facingWall0);
    EXPECT_FALSE(tracker.Advance(1.0, true));
}

TEST(ClassifiedPlaneTrackerTest, WhatIsSeenBeforeTheFloorIsReportedWithTheFirstStepAfterIt) {
    const Room room = TrackerLongRoom();
    Noise noise(NoiseLevel::None, 1);
    ClassifiedPlaneTracker tracker(room, noise, TrackerOptics(), 1);
    tracker.Look(TrackerEye({2, 1.5}), Quat::FromYawPitchRoll(180, 0, 0));
    tracker.Look(TrackerEye({2, 4}), Quat::FromYawPitchRoll(0, -60, 0));
    EXPECT_FALSE(tracker.Advance(0.0, false));
    EXPECT_EQ(tracker.wallsReported(), 0);
    EXPECT_FALSE(tracker.ceilingReported());
    ASSERT_TRUE(tracker.Advance(0.1, true));
    EXPECT_EQ(tracker.added().size(), 2u);
    EXPECT_EQ(ReportedWalls(tracker, room), std::set<int>{0});
    EXPECT_TRUE(tracker.ceilingReported());
}

TEST(ClassifiedPlaneTrackerTest, TheCeilingFacesDownAtItsHeightWithTheRoomsConvexOutline) {
    // An L: its outline's hull drops the inner corner.
    Room room;
    room.height = 2.5;
    room.corners = {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
    room.start = {1, 1, 1.5};
    Noise noise(NoiseLevel::None, 1);
    ClassifiedPlaneTracker tracker(room, noise, TrackerOptics(), 1);
    tracker.Look(TrackerEye({1, 1}), Quat::FromYawPitchRoll(0, -60, 0));
    ASSERT_TRUE(tracker.Advance(0.0, true));
    const std::optional<orrin_plane> ceiling = tracker.ReportedCeiling();
    ASSERT_TRUE(ceiling);
    EXPECT_EQ(ceiling->classification, ORRIN_PLANE_CLASSIFICATION_CEILING);
    EXPECT_NEAR(TrackerRotated(ceiling->pose, {0, 1, 0}).y, -1.0, 1e-6);
    EXPECT_NEAR(ceiling->pose.position[1], 1.0, 1e-6) << "2.5 m up from 1.5 m below the eye";
    EXPECT_FLOAT_EQ(ceiling->size[0], 4.0f);
    EXPECT_FLOAT_EQ(ceiling->size[1], 4.0f);
    // The boundary's points, taken back to room coordinates through the plane's pose.
    std::set<std::pair<double, double>> outline;
    for (int i = 0; i < ceiling->boundary_count; ++i) {
        const Vec3 local = TrackerRotated(
            ceiling->pose, {ceiling->boundary[2 * i], 0.0, ceiling->boundary[2 * i + 1]});
        outline.insert({std::round(ceiling->pose.position[0] + local.x + room.start.x),
                        std::round(ceiling->pose.position[2] + local.z + room.start.z)});
    }
    const std::set<std::pair<double, double>> hull{{0, 0}, {4, 0}, {4, 2}, {2, 4}, {0, 4}};
    EXPECT_EQ(outline, hull);
}

TEST(ClassifiedPlaneTrackerTest, EveryPlaneHasItsOwnIdThatNeverLooksLikeAPlaneDetectorOne) {
    const Room room = TrackerLongRoom();
    Noise noise(NoiseLevel::Default, 3);
    ClassifiedPlaneTracker tracker(room, noise, TrackerOptics(), 3);
    // Turning round in the middle, then up.
    for (double yaw : {0.0, 90.0, 180.0, 270.0}) {
        tracker.Look(TrackerEye({2, 4}), Quat::FromYawPitchRoll(yaw, 0, 0));
    }
    tracker.Look(TrackerEye({2, 4}), Quat::FromYawPitchRoll(0, -60, 0));
    ASSERT_TRUE(tracker.Advance(0.0, true));
    EXPECT_EQ(tracker.wallsReported(), 4);
    EXPECT_TRUE(tracker.ceilingReported());
    std::set<std::pair<std::uint64_t, std::uint64_t>> ids;
    for (const orrin_plane& plane : tracker.added()) {
        EXPECT_FALSE(plane.id.high == 0 && plane.id.low == 0);
        EXPECT_EQ(plane.id.low % 2, 0u) << "the plane detector's are odd";
        ids.insert({plane.id.high, plane.id.low});
    }
    EXPECT_EQ(ids.size(), 5u);
}

}  // namespace
}  // namespace orrin::sim
