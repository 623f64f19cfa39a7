// The aim analysis against the previous wall, the summary of placed corners that decides
// whether the room may be closed, and the closing corner.

#include "capture/ArCaptureHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "support/VectorMatchers.h"

namespace orrin {
namespace {

using platform::Vec3;
using testing::Near;

// The last corner stands on a floor below the world origin; the one before it lies 2 m back
// along −x, so the previous wall runs along +x into the last corner.
constexpr Vec3 kLastCorner{0.0f, -1.25f, 0.25f};
constexpr Vec3 kLastLastCorner{-2.0f, -1.25f, 0.25f};

// A floor point `distance` from the last corner at `degrees` from the previous wall (0: back
// along it, 90: right angle, 180: straight on), turning towards +z (side 1) or −z (side −1),
// then moved `offset` across that line.
Vec3 AtTurn(double degrees, double distance, double side, double offset = 0.0) {
    // Works in the floor plane with a unit direction (alongX, alongZ) and its perpendicular
    // (-alongZ, alongX). For 90 degrees, distance 1.2, side 1 and offset 0.05 the direction is (0,
    // 1), so the point lies at x -0.05 and z +1.2 from the last corner. With side -1 the
    // perpendicular flips too, which is why the mirrored cases below also negate the offset.
    const double angle = degrees * std::numbers::pi / 180.0;
    // The minus sign makes 0 degrees point along -x, back towards kLastLastCorner.
    const double alongX = -std::cos(angle);
    const double alongZ = side * std::sin(angle);
    return kLastCorner + Vec3{static_cast<float>(alongX * distance - alongZ * offset), 0.0f,
                              static_cast<float>(alongZ * distance + alongX * offset)};
}

// An aim given in the terms of AtTurn, and the flags and snap expected for it. The distance is not
// part of the case: the test uses 1.2 m throughout.
struct AimCase {
    const char* name;
    double degrees;
    double side;
    double offset;
    bool isCloseTo90DegreeAngle;
    bool isCloseToFlatAngle;
    bool isCloseTo45DegreeAngle;
    bool isSnapped;
    double snappedDegrees;  // the line the aim lands on, when snapped
};

// The offsets bracket the limits. At 0.05 m from a line the aim snaps, at 0.08 m it is only
// flagged, and at 0.1 m from the right angle it is neither. For right angles and the 45 and 135
// degree lines the flag is off once the aim has snapped, whereas the flat flag stays on together
// with the snap. Both 0 and 180 degrees count as flat, and both 45 and 135 set the 45 degree flag.
TEST(ArCaptureHelperTest, AimNearACandidateLineIsFlaggedOrSnappedOntoIt) {
    const AimCase cases[] = {
        {"right angle 0.05 m off", 90, 1, 0.05, false, false, false, true, 90},
        {"right angle, other side", 90, -1, -0.05, false, false, false, true, 90},
        {"right angle 0.08 m off", 90, 1, 0.08, true, false, false, false, 0},
        {"right angle 0.1 m off", 90, 1, 0.1, false, false, false, false, 0},
        {"straight on 0.05 m off", 180, 1, 0.05, false, true, false, true, 180},
        {"exactly straight on", 180, 1, 0.0, false, true, false, true, 180},
        {"straight on 0.08 m off", 180, 1, -0.08, false, true, false, false, 0},
        {"back along the wall 0.05 m off", 0, 1, 0.05, false, true, false, true, 0},
        {"back along the wall 0.08 m off", 0, 1, 0.08, false, true, false, false, 0},
        {"45° 0.05 m off", 45, 1, 0.05, false, false, false, true, 45},
        {"45°, other side", 45, -1, -0.05, false, false, false, true, 45},
        {"45° 0.08 m off", 45, 1, 0.08, false, false, true, false, 0},
        {"135° 0.05 m off", 135, 1, -0.05, false, false, false, true, 135},
        {"135°, other side", 135, -1, 0.05, false, false, false, true, 135},
        {"135° 0.08 m off", 135, -1, 0.08, false, false, true, false, 0},
        {"between the lines", 62, 1, 0.0, false, false, false, false, 0},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new helper for each case, so no result can carry over from the case before.
        ArCaptureHelper helper;
        const Vec3 aim = AtTurn(c.degrees, 1.2, c.side, c.offset);
        helper.ComputeLastCornerInfo(kLastLastCorner, kLastCorner, aim);

        const LastCornerInfo& info = helper.LastCornerInfo();
        EXPECT_EQ(info.isCloseTo90DegreeAngle, c.isCloseTo90DegreeAngle);
        EXPECT_EQ(info.isCloseToFlatAngle, c.isCloseToFlatAngle);
        EXPECT_EQ(info.isCloseTo45DegreeAngle, c.isCloseTo45DegreeAngle);
        // For an aim 1.2 m along the line and 0.05 m across it, the snapped point is expected
        // hypot(1.2, 0.05) = 1.20104 m from the last corner. Without a snap the adjusted position
        // is expected to be zero, so it may be used only when isSnapped is set.
        EXPECT_EQ(info.isSnapped, c.isSnapped);
        // A snap only turns the aim about the last corner: its distance stays.
        const Vec3 expected = c.isSnapped
                                  ? AtTurn(c.snappedDegrees, std::hypot(1.2, c.offset), c.side)
                                  : Vec3::zero();
        EXPECT_TRUE(Near(info.adjustedAimPosition, expected));
    }
}

// Two walls meeting at kLastCorner, given by their far ends. Shared by the tests on short walls
// and on height differences, which expect either a plain snap or no result at all.
struct ShortWallCase {
    const char* name;
    Vec3 lastLastCorner;
    Vec3 aim;
    bool isSnapped;
};

// The geometry is an exact right angle in all the cases, so only the lengths decide. The limit for
// the new wall lies between 0.39 and 0.41 m, and the one for the previous wall between 0.29 and
// 0.31 m.
TEST(ArCaptureHelperTest, ShortWallsAreNotAnalysedEvenOnAnExactRightAngle) {
    const ShortWallCase cases[] = {
        {"aim 0.39 m away", kLastLastCorner, kLastCorner + Vec3{0, 0, 0.39f}, false},
        {"aim 0.41 m away", kLastLastCorner, kLastCorner + Vec3{0, 0, 0.41f}, true},
        {"previous wall 0.29 m", kLastCorner + Vec3{-0.29f, 0, 0}, AtTurn(90, 1.2, 1), false},
        {"previous wall 0.31 m", kLastCorner + Vec3{-0.31f, 0, 0}, AtTurn(90, 1.2, 1), true},
    };
    for (const ShortWallCase& c : cases) {
        SCOPED_TRACE(c.name);
        ArCaptureHelper helper;
        helper.ComputeLastCornerInfo(c.lastLastCorner, kLastCorner, c.aim);
        const LastCornerInfo& info = helper.LastCornerInfo();
        EXPECT_EQ(info.isSnapped, c.isSnapped);
        // Holds for both outcomes: a wall that is too short gets no flag, and a right angle that
        // snaps does not set its flag.
        EXPECT_FALSE(info.isCloseTo90DegreeAngle || info.isCloseToFlatAngle ||
                     info.isCloseTo45DegreeAngle);
    }
}

// In the first case the walls run along (-2, 0, 0) and (0, 1.5, 1). Their dot product is 0, but
// their cross product (0, 2, -3) leans about 56 degrees from the vertical. The second case leans
// about 37 degrees and is refused as well. With 0.1 m of height the axis leans only about 5
// degrees, and the aim still snaps.
TEST(ArCaptureHelperTest, WallsAtClearlyDifferentHeightsAreNotAnalysed) {
    const ShortWallCase cases[] = {
        // Both exact right angles in space; the turn axis leans far from the vertical.
        {"aim 1.5 m higher", kLastLastCorner, kLastCorner + Vec3{0, 1.5f, 1.0f}, false},
        {"corner before 1.5 m higher", kLastLastCorner + Vec3{0, 1.5f, 0}, AtTurn(90, 1.2, 1),
         false},
        // Tracking noise of a few centimetres in height still snaps.
        {"aim 0.1 m higher", kLastLastCorner, AtTurn(90, 1.2, 1, 0.05) + Vec3{0, 0.1f, 0}, true},
    };
    for (const ShortWallCase& c : cases) {
        SCOPED_TRACE(c.name);
        ArCaptureHelper helper;
        helper.ComputeLastCornerInfo(c.lastLastCorner, kLastCorner, c.aim);
        const LastCornerInfo& info = helper.LastCornerInfo();
        EXPECT_EQ(info.isSnapped, c.isSnapped);
        EXPECT_FALSE(info.isCloseTo90DegreeAngle || info.isCloseToFlatAngle ||
                     info.isCloseTo45DegreeAngle);
    }
}

// Keeps one helper through the whole test on purpose, because the subject is what a new analysis
// or a reset does to the previous result.
TEST(ArCaptureHelperTest, EveryAnalysisAndResetStartsFromAClearResult) {
    ArCaptureHelper helper;
    // Captures the helper by reference, so each call looks at its current result.
    auto isClear = [&helper] {
        const LastCornerInfo& info = helper.LastCornerInfo();
        return !info.isSnapped && !info.isCloseTo90DegreeAngle && !info.isCloseToFlatAngle &&
               !info.isCloseTo45DegreeAngle && info.adjustedAimPosition == Vec3::zero();
    };
    EXPECT_TRUE(isClear());

    helper.ComputeLastCornerInfo(kLastLastCorner, kLastCorner, AtTurn(90, 1.2, 1, 0.05));
    ASSERT_TRUE(helper.LastCornerInfo().isSnapped);
    helper.ResetLastCornerInfo();
    EXPECT_TRUE(isClear());

    // Sets both the flat flag and a snap, then analyses an aim at 62 degrees, which is near no
    // line. That analysis finds nothing to write, so the result is clear only if the old one was
    // wiped first.
    helper.ComputeLastCornerInfo(kLastLastCorner, kLastCorner, AtTurn(180, 1.2, 1, 0.05));
    ASSERT_TRUE(helper.LastCornerInfo().isCloseToFlatAngle);
    helper.ComputeLastCornerInfo(kLastLastCorner, kLastCorner, AtTurn(62, 1.2, 1));
    EXPECT_TRUE(isClear());
}

// Calls the measuring step directly with a wall, an axis and an aim, without the length limits and
// flags of ComputeLastCornerInfo.
TEST(ArCaptureHelperTest, DistanceToPlaneIsSignedByTheSideOfTheLine) {
    ArCaptureHelper helper;
    // Points from the last corner back to the one before, so angles count from that direction, as
    // in AtTurn.
    const Vec3 previousWall = kLastLastCorner - kLastCorner;
    const Vec3 turnAxis{0, 1, 0};  // unit(previousWall × a wall towards +z)
    for (const double offset : {0.05, -0.05}) {
        SCOPED_TRACE(offset);
        const Vec3 aim = AtTurn(90, 1.2, 1, offset);
        // Output argument: the call fills it with the aim turned onto the line, at its old
        // distance from the corner.
        Vec3 adjusted;
        const double rightAngle = helper.GetDistanceToPlane(
            90, kLastCorner, previousWall, aim - kLastCorner, adjusted, turnAxis, aim);
        // The absolute value leaves open which side counts as positive. Only the product further
        // down ties the sign to the side.
        EXPECT_NEAR(std::abs(rightAngle), 0.05, 1e-6);
        EXPECT_TRUE(Near(adjusted, AtTurn(90, std::hypot(1.2, offset), 1)));

        // The opposite direction lies in the same vertical plane.
        const double opposite = helper.GetDistanceToPlane(
            270, kLastCorner, previousWall, aim - kLastCorner, adjusted, turnAxis, aim);
        EXPECT_NEAR(std::abs(opposite), 0.05, 1e-6);
    }
    Vec3 adjusted;
    const Vec3 left = AtTurn(90, 1.2, 1, 0.05);
    const Vec3 right = AtTurn(90, 1.2, 1, -0.05);
    // The two aims mirror each other across the line, so their distances must differ in sign. The
    // product is then about 0.05 × -0.05 = -0.0025, whichever side is the positive one.
    EXPECT_LT(helper.GetDistanceToPlane(90, kLastCorner, previousWall, left - kLastCorner, adjusted,
                                        turnAxis, left) *
                  helper.GetDistanceToPlane(90, kLastCorner, previousWall, right - kLastCorner,
                                            adjusted, turnAxis, right),
              0.0);
}

// The sign tells the drawing direction: going from +x towards +z gives a positive area, the
// reverse a negative one. For the square the cross terms x1·z2 - x2·z1 are 0, 4, 4 and 0, and half
// their sum is 4. Shapes without an area, such as no points or a single one, give 0 rather than an
// error.
TEST(ArCaptureHelperTest, SignedAreaIsTheShoelaceAreaOnTheFloor) {
    struct AreaCase {
        const char* name;
        std::vector<Vec3> shape;
        double area;
    };
    const AreaCase cases[] = {
        {"empty", {}, 0.0},
        {"one point", {{1, 0, 1}}, 0.0},
        {"2 m square", {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}}, 4.0},
        {"2 m square the other way round", {{0, 0, 2}, {2, 0, 2}, {2, 0, 0}, {0, 0, 0}}, -4.0},
        {"heights ignored", {{0, -1, 0}, {2, 3, 0}, {2, 0.5f, 2}, {0, 7, 2}}, 4.0},
        {"triangle", {{1, 0, 1}, {4, 0, 1}, {1, 0, 2}}, 1.5},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(ArCaptureHelper::GetSignedArea(c.shape), c.area);
    }
}

// Rooms drawn away from the world origin, where the first corner of a capture stands.
constexpr Vec3 kRoomOrigin{1.5f, -1.25f, 2.0f};

// Corners at the given floor (x, z) offsets from the room origin; a door gap opens at the
// last one when asked.
std::vector<CornerShapePoint> Room(std::vector<std::pair<float, float>> offsets,
                                   bool doorAtLastCorner = false, Vec3 origin = kRoomOrigin) {
    // The list must hold at least one offset, because the door flag is set through back(), which
    // is undefined on an empty vector.
    std::vector<CornerShapePoint> corners;
    for (const auto& [x, z] : offsets) {
        corners.push_back({origin + Vec3{x, 0, z}});
    }
    corners.back().isStartingDoor = doorAtLastCorner;
    return corners;
}

// Right angles throughout but only 0.9 m² of floor, so the shape alone does not let the room
// close. Tests use it where the aim has to decide.
const std::vector<CornerShapePoint> kSmallRectangle = Room({{0, 0}, {1, 0}, {1, 0.9f}, {0, 0.9f}});
// Right angles and 4 m² of floor, enough to close with the aim anywhere. Some tests also take its
// first two or three corners as a shorter capture.
const std::vector<CornerShapePoint> kSquare = Room({{0, 0}, {2, 0}, {2, 2}, {0, 2}});

TEST(ArCaptureHelperTest, RoomClosesWhenTheShapeAllowsItOrTheAimIsAtTheFirstCorner) {
    struct CloseCase {
        const char* name;
        std::vector<CornerShapePoint> corners;
        std::optional<Vec3> aim;
        bool canClose;
    };
    const Vec3 far = kRoomOrigin + Vec3{8, 0, -5};
    const Vec3 near = kRoomOrigin + Vec3{0.1f, 0, 0.1f};
    const Vec3 justOutside = kRoomOrigin + Vec3{0.25f, 0, 0};
    const auto sharpAtFirst = Room({{0, 0}, {3, 0}, {4, 2}, {1, 2}});
    const auto sharpAtLast = Room({{0, 0}, {3, 0}, {3, 2}, {-1, 2}});
    const auto doorAtLast = Room({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true);
    const CloseCase cases[] = {
        {"0.9 m² rectangle, aim far", kSmallRectangle, far, false},
        {"0.9 m² rectangle, aim 0.25 m from the first corner", kSmallRectangle, justOutside, false},
        {"0.9 m² rectangle, aim at the first corner", kSmallRectangle, near, true},
        {"0.9 m² rectangle, no aim", kSmallRectangle, std::nullopt, false},
        {"2 m square, aim far", kSquare, far, true},
        {"2 m square, no aim", kSquare, std::nullopt, true},
        {"2 m square, aim inside", kSquare, kRoomOrigin + Vec3{1, 0, 1}, true},
        {"63° at the first corner, aim far", sharpAtFirst, far, false},
        {"63° at the first corner, aim at it", sharpAtFirst, near, true},
        {"63° at the last corner, aim far", sharpAtLast, far, false},
        {"door gap at the last corner, aim far", doorAtLast, far, false},
        {"door gap at the last corner, aim at the first corner", doorAtLast, near, true},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        ArCaptureHelper helper;
        helper.UpdateTransientRoomData(c.corners);
        EXPECT_EQ(helper.CanCloseRoom(c.corners, c.aim), c.canClose);
    }
}

// Not even an aim exactly on the first corner closes the room here. The capture has to be fresh:
// once four corners have been summed up, three may close, as the next test shows.
TEST(ArCaptureHelperTest, ThreeCornersInAFreshCaptureNeverClose) {
    ArCaptureHelper helper;
    const auto corners = Room({{0, 0}, {3, 0}, {3, 3}});
    helper.UpdateTransientRoomData(corners);
    for (const Vec3 aim : {corners[0].position, kRoomOrigin + Vec3{0.05f, 0, 0}, Vec3::zero(),
                           kRoomOrigin + Vec3{8, 0, 8}}) {
        EXPECT_FALSE(helper.CanCloseRoom(corners, aim));
    }
}

// The steps build on each other through the summary kept in one helper, so their order is part of
// the test.
TEST(ArCaptureHelperTest, SummaryOfFourCornersOutlivesAnUndoToThree) {
    ArCaptureHelper helper;
    const Vec3 far = kRoomOrigin + Vec3{8, 0, -5};
    helper.UpdateTransientRoomData(kSquare);
    ASSERT_TRUE(helper.CanCloseRoom(kSquare, far));

    // Left alone, the triangle would close on 45° angles; the square's summary stays in force.
    const std::span<const CornerShapePoint> three(kSquare.data(), 3);
    helper.UpdateTransientRoomData(three);
    EXPECT_TRUE(helper.CanCloseRoom(three, far));
    const std::span<const CornerShapePoint> two(kSquare.data(), 2);
    // With two corners left the stored summary no longer helps, and the room stays open.
    helper.UpdateTransientRoomData(two);
    EXPECT_FALSE(helper.CanCloseRoom(two, far));

    // Four corners again: the new shape is summed up.
    helper.UpdateTransientRoomData(kSmallRectangle);
    EXPECT_FALSE(helper.CanCloseRoom(kSmallRectangle, far));
}

TEST(ArCaptureHelperTest, FirstCornerAtTheWorldOriginStillClosesByAim) {
    // A capture whose own coordinates start at its first corner.
    const auto corners = Room({{0, 0}, {1, 0}, {1, 0.9f}, {0, 0.9f}}, false, Vec3::zero());
    ArCaptureHelper helper;
    helper.UpdateTransientRoomData(corners);
    EXPECT_TRUE(helper.CanCloseRoom(corners, Vec3{0.1f, 0, 0.05f}));
    EXPECT_FALSE(helper.CanCloseRoom(corners, Vec3{3, 0, 3}));
    // No aim is not an aim at the origin.
    EXPECT_FALSE(helper.CanCloseRoom(corners, std::nullopt));
}

// Tests the corner about to be placed, not the aim. The distance must be below 0.15 m, with 0.15 m
// itself already too far. At least three corners must stand, so with two even a corner exactly on
// the first does not close.
TEST(ArCaptureHelperTest, NewCornerNextToTheFirstClosesTheRoomFromThreeCorners) {
    struct ClosingCornerCase {
        const char* name;
        // How many corners of kSquare, counted from the first, are already placed.
        size_t cornerCount;
        Vec3 newCorner;
        bool closes;
    };
    const Vec3 first = kSquare[0].position;
    const ClosingCornerCase cases[] = {
        {"three corners, 0.14 m away", 3, first + Vec3{0, 0, 0.14f}, true},
        {"three corners, 0.15 m away", 3, first + Vec3{0, 0, 0.15f}, false},
        // Straight-line distance, height included: 0.1 m across the floor, 0.16 m in all.
        {"four corners, 0.12 m above the floor", 4, first + Vec3{0.1f, 0.12f, 0}, false},
        {"four corners, 0.14 m away across", 4, first + Vec3{0.1f, 0, -0.098f}, true},
        {"two corners, on the first", 2, first, false},
    };
    for (const ClosingCornerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No summary is fed in beforehand: this check works from its two arguments alone.
        const ArCaptureHelper helper;
        const std::span<const CornerShapePoint> corners(kSquare.data(), c.cornerCount);
        EXPECT_EQ(helper.IsCornerToCloseRoom(corners, c.newCorner), c.closes);
    }
}

}  // namespace
}  // namespace orrin
