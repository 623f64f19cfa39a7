// The floor-polygon geometry the room checks and the walking plan rely on.

#include <gtest/gtest.h>

#include <vector>

#include "sim/Polygon.h"

namespace orrin::sim {
namespace {

// Checks area, containment, crossings and clearance on outlines small enough to work out by hand.
// The tests share these two, both listed counter-clockwise: a 2 by 2 square, and an L made from a
// 5 by 5 square without its 2 by 2 corner between (3, 3) and (5, 5). They are constants, so the
// tests do not depend on each other's order.
const std::vector<Vec2> kSquare{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
const std::vector<Vec2> kL{{0, 0}, {5, 0}, {5, 3}, {3, 3}, {3, 5}, {0, 5}};

TEST(PolygonTest, SignedAreaIsPositiveCounterClockwiseSeenFromAbove) {
    EXPECT_DOUBLE_EQ(Polygon::SignedArea(kSquare), 4.0);
    // Reverse iterators list the same corners clockwise, which keeps the size and flips the sign.
    EXPECT_DOUBLE_EQ(Polygon::SignedArea({kSquare.rbegin(), kSquare.rend()}), -4.0);
    // The full square less the notch: 25 - 4 = 21.
    EXPECT_DOUBLE_EQ(Polygon::SignedArea(kL), 21.0);
}

TEST(PolygonTest, ContainsCountsTheInsideOnlyAndNotTheNotch) {
    EXPECT_TRUE(Polygon::Contains(kL, {1, 1}));
    EXPECT_TRUE(Polygon::Contains(kL, {1, 4.5}));
    EXPECT_FALSE(Polygon::Contains(kL, {4, 4})) << "the notch of the L";
    EXPECT_FALSE(Polygon::Contains(kL, {5, 1})) << "on a wall";
    EXPECT_FALSE(Polygon::Contains(kL, {-1, 1}));
}

TEST(PolygonTest, FirstCrossingFindsCrossingTouchingAndFoldingEdges) {
    struct Case {
        const char* what;
        std::vector<Vec2> points;
        bool crosses;
    };
    const Case cases[] = {
        {"a square", kSquare, false},
        {"an L", kL, false},
        {"a bow tie", {{0, 0}, {2, 0}, {0, 2}, {2, 2}}, true},
        {"a corner on another wall", {{0, 0}, {4, 0}, {4, 2}, {2, 0}, {0, 2}}, true},
        {"a wall folding back", {{0, 0}, {4, 0}, {2, 0}, {2, 2}}, true},
        {"a straight corner", {{0, 0}, {2, 0}, {4, 0}, {4, 2}, {0, 2}}, false},
    };
    for (const Case& c : cases) {
        // Only the presence of a crossing is compared, not which walls are reported.
        EXPECT_EQ(Polygon::FirstCrossing(c.points).has_value(), c.crosses) << c.what;
    }
}

TEST(PolygonTest, SegmentInsideRefusesCuttingTheNotchAndComingTooClose) {
    EXPECT_TRUE(Polygon::SegmentInside(kL, {1, 1}, {1, 4}, 0.3));
    // Both ends keep 0.5 from the nearest wall, so only the stretch between them can be refused:
    // it passes (3.25, 3.25), inside the notch.
    EXPECT_FALSE(Polygon::SegmentInside(kL, {4, 2.5}, {2.5, 4}, 0.3)) << "cuts across the notch";
    EXPECT_FALSE(Polygon::SegmentInside(kL, {0.2, 1}, {0.2, 4}, 0.3)) << "too close to a wall";
    EXPECT_DOUBLE_EQ(Polygon::DistanceToSegment({1, 1}, {0, 0}, {2, 0}), 1.0);
    // The point is on the segment's line but 1 past its end. The distance to the endless line
    // would be 0, so this shows that the nearest point is held to the segment.
    EXPECT_DOUBLE_EQ(Polygon::DistanceToSegment({3, 0}, {0, 0}, {2, 0}), 1.0);
}

}  // namespace
}  // namespace orrin::sim
