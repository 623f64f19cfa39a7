// The metrics of a capture against its true room, and the room result they are read from.

#include <gtest/gtest.h>

#include <string>

#include "sim/Metrics.h"
#include "sim/RoomFile.h"
#include "sim/RoomResult.h"

namespace orrin::sim {
namespace {

class MetricsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(RoomFile::BuiltIn("rectangle", room, error)) << error;
        // The captured corners are the expected ones moved into world coordinates, in the same
        // order and with the same door flags, so each test only has to spoil what it measures.
        for (const ExpectedCorner& corner : room.ExpectedCorners()) {
            exact.push_back(
                {room.ToWorld(corner.position, 0.0), corner.isStartingDoor, corner.isEndingDoor});
        }
    }
    Room room;
    std::vector<CapturedCorner> exact;
};

TEST_F(MetricsTest, AnExactCaptureHasNoError) {
    const MetricsReport report = Metrics::Measure(room, exact, room.height, 600, 10.0, 0.01);
    EXPECT_EQ(report.capturedCorners, report.expectedCorners);
    EXPECT_EQ(report.MaxError(), 0.0);
    EXPECT_EQ(report.doorFlagErrors, 0);
    EXPECT_EQ(*report.heightError, 0.0);
    // 600 frames in 0.01 s of wall time are 60000 per second, and 10 s simulated in 0.01 s is 1000
    // times real time.
    EXPECT_DOUBLE_EQ(report.FramesPerSecond(), 60000.0);
    EXPECT_DOUBLE_EQ(report.RealTimeRatio(), 1000.0);
}

TEST_F(MetricsTest, ErrorsAreMeasuredAlongTheFloorAndDoorFlagsCompared) {
    std::vector<CapturedCorner> corners = exact;
    corners[0].position.x += 0.03;
    corners[1].position.z -= 0.04;
    corners[2].position.y += 0.5;  // the floor's height is the height's business, not a corner's
    corners[3].isStartingDoor = !corners[3].isStartingDoor;
    const MetricsReport report = Metrics::Measure(room, corners, room.height - 0.012, 0, 0, 0);
    // The two shifts give errors of 0.03 and 0.04, the other corners 0: the maximum is 0.04 and
    // the mean 0.07 over the count of corners. The raised third corner adds nothing.
    EXPECT_NEAR(report.MaxError(), 0.04, 1e-9);
    EXPECT_NEAR(report.MeanError(), 0.07 / static_cast<double>(corners.size()), 1e-9);
    EXPECT_EQ(report.doorFlagErrors, 1);
    // The height error keeps its sign: a room captured too low gives a negative value.
    EXPECT_NEAR(*report.heightError, -0.012, 1e-12);
}

TEST_F(MetricsTest, AMissingCornerComparesEachCapturedOneWithTheNearestExpected) {
    std::vector<CapturedCorner> corners = exact;
    // From here on the indices no longer match the expected corners. Comparing by index would
    // report whole wall lengths as errors, while the nearest corner leaves just the 0.01 shift.
    corners.erase(corners.begin() + 1);
    corners[0].position.x += 0.01;
    const MetricsReport report = Metrics::Measure(room, corners, std::nullopt, 0, 0, 0);
    EXPECT_EQ(report.capturedCorners + 1, report.expectedCorners);
    EXPECT_NEAR(report.MaxError(), 0.01, 1e-9);
    // Without a captured height the error is absent, not zero.
    EXPECT_FALSE(report.heightError);
}

// The rectangle's door (wall 3) and window (wall 1) against the wall items handed over.
TEST_F(MetricsTest, EachOpeningIsMatchedWithTheNearestItemOnItsWall) {
    const Opening& door = room.openings[0];
    const Opening& window = room.openings[1];
    auto corner = [&](const Opening& o, double along, double height) {
        return room.ToWorld(room.PointOnWall(o.wall, along), height);
    };
    // The window's other diagonal, its ends swapped, 1 cm off at one corner; drawn.
    const CapturedWallItem windowItem{corner(window, window.offset + window.width, window.top),
                                      corner(window, window.offset, window.bottom + 0.01),
                                      2,
                                      "catalog_window_casement",
                                      "a",
                                      true,
                                      true};
    // A door with a window's type, unconfirmed.
    const CapturedWallItem doorItem{corner(door, door.offset, door.top),
                                    corner(door, door.offset + door.width, door.bottom),
                                    2,
                                    "catalog_window_casement",
                                    "b",
                                    false,
                                    false};
    // Where no opening is (the window's wall, far from it): matches nothing.
    const CapturedWallItem stray{
        corner(window, 0.1, 0.3), corner(window, 0.2, 0.4), 3, "", "c", false, true};
    MetricsReport report;
    Metrics::MeasureWallItems(room, {stray, doorItem, windowItem}, report);
    EXPECT_EQ(report.wallItemsExpected, 2u);
    EXPECT_EQ(report.wallItemsFound, 2u);
    EXPECT_EQ(report.wallItemsTypeRight, 1u) << "the door typed a window";
    EXPECT_EQ(report.wallItemsDetected, 1u);
    EXPECT_EQ(report.wallItemsDrawn, 1u);
    EXPECT_EQ(report.wallItemsUnconfirmed, 1u);
    EXPECT_NEAR(report.WallItemMaxError(), 0.01, 1e-9);
    EXPECT_NEAR(report.WallItemMeanError(), 0.0025, 1e-9);

    // One item stands for one opening at most: of two near the window the nearer counts.
    MetricsReport twice;
    CapturedWallItem shifted = windowItem;
    shifted.start = corner(window, window.offset + window.width + 0.2, window.top);
    shifted.end = corner(window, window.offset + 0.2, window.bottom);
    Metrics::MeasureWallItems(room, {shifted, windowItem}, twice);
    EXPECT_EQ(twice.wallItemsFound, 1u);
    EXPECT_NEAR(twice.WallItemMaxError(), 0.01, 1e-9);
}

TEST_F(MetricsTest, TheLineSaysItAll) {
    std::vector<CapturedCorner> corners = exact;
    corners[0].position.x += 0.0126;
    EXPECT_EQ(Metrics::Line(Metrics::Measure(room, corners, room.height - 1e-9, 1339, 22.3, 0.02)),
              "corners 6/6, corner error mean 0.21 cm max 1.26 cm, height error 0.00 cm, "
              "1339 frames, 22.3 s simulated, 0.020 s wall, 66950 frames/s (1115x real time), "
              "noise floor n/a, start corner 0, corners from recogniser 0, corners from walls 0, "
              "wall items 0/2 (0 type "
              "right, 0 detected, 0 drawn), wall item error n/a");
    EXPECT_EQ(Metrics::Line(Metrics::Measure(room, {}, std::nullopt, 10, 0.2, 0.001)),
              "corners 0/6, corner error n/a, height error n/a, 10 frames, 0.2 s simulated, "
              "0.001 s wall, 10000 frames/s (200x real time), noise floor n/a, start corner 0, "
              "corners from recogniser 0, corners from walls 0, wall items 0/2 (0 type right, 0 "
              "detected, 0 drawn), wall "
              "item error n/a");
}

// A run begun at another corner is compared from that corner on, and the points its user's aim
// reached on the tracked floor are compared like the corners.
TEST_F(MetricsTest, ARunIsMeasuredFromItsFirstCornerAndItsTrackedAimsGiveTheNoiseFloor) {
    SimResult result;
    result.start = {2, true, 0};
    for (const ExpectedCorner& corner : room.ExpectedCorners(2)) {
        result.corners.push_back(
            {room.ToWorld(corner.position, 0.0), corner.isStartingDoor, corner.isEndingDoor});
        result.trackedAims.push_back(room.ToWorld(corner.position, 0.0));
    }
    result.trackedAims[0].x += 0.002;
    result.trackedAims[3].z += 0.006;
    result.roomHeight = room.height;
    result.frames = 1339;
    result.simulatedSeconds = 22.3;
    result.wallSeconds = 0.02;
    result.cornersFromRecogniser = 5;
    result.takesPhotos = true;
    const MetricsReport report = Metrics::Measure(room, result);
    EXPECT_EQ(report.startCorner, 2);
    EXPECT_EQ(report.MaxError(), 0.0);
    EXPECT_EQ(report.doorFlagErrors, 0);
    EXPECT_NEAR(report.FloorMaxError(), 0.006, 1e-9);
    EXPECT_NEAR(report.FloorMeanError(), 0.008 / 6.0, 1e-9);
    EXPECT_EQ(Metrics::Line(report),
              "corners 6/6, corner error mean 0.00 cm max 0.00 cm, height error 0.00 cm, "
              "1339 frames, 22.3 s simulated, 0.020 s wall, 66950 frames/s (1115x real time), "
              "noise floor mean 0.13 cm max 0.60 cm, start corner 2, corners from recogniser 5, "
              "corners from walls 0, "
              "wall items 0/2 (0 type right, 0 detected, 0 drawn), wall item error n/a, "
              "photos 0 (0 valid)");

    // One corner short: each point goes to the nearest expected corner, the aims as well.
    result.corners.pop_back();
    result.trackedAims.pop_back();
    const MetricsReport shortOne = Metrics::Measure(room, result);
    EXPECT_EQ(shortOne.capturedCorners + 1, shortOne.expectedCorners);
    EXPECT_EQ(shortOne.MaxError(), 0.0);
    EXPECT_NEAR(shortOne.FloorMaxError(), 0.006, 1e-9);
}

TEST(RoomResultTest, ReadsTheModulesRoomJson) {
    CapturedRoom room;
    std::string error;
    ASSERT_TRUE(RoomResult::Parse(
        R"({"ListCorners":[{"Position":{"x":0.5,"y":-1.3,"z":2.0},"IsStartingDoor":true,)"
        R"("IsEndingDoor":false}],"ListWallItems":[],"RoomHeight":2.5})",
        room, error))
        << error;
    ASSERT_EQ(room.corners.size(), 1u);
    EXPECT_EQ(room.corners[0].position, (Vec3{0.5, -1.3, 2.0}));
    EXPECT_TRUE(room.corners[0].isStartingDoor);
    EXPECT_DOUBLE_EQ(room.height, 2.5);

    // In turn: no JSON at all, an array instead of an object, no RoomHeight, and a position
    // without y and z.
    for (const char* bad : {"", "[]", R"({"ListCorners":[]})",
                            R"({"ListCorners":[{"Position":{"x":1}}],"RoomHeight":2})"}) {
        // A marker value: a failed parse must leave the caller's room as it was, even when the
        // height itself could be read.
        room.height = 9.0;
        EXPECT_FALSE(RoomResult::Parse(bad, room, error)) << bad;
        EXPECT_EQ(room.height, 9.0) << bad;
    }
}

}  // namespace
}  // namespace orrin::sim
