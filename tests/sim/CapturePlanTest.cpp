// The simulated user's plan in every shipped room: places inside the room, a path that never
// walks through a wall, and the height aimed on the top edge of a wall.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sim/CapturePlan.h"
#include "sim/Polygon.h"
#include "sim/RoomFile.h"

namespace orrin::sim {
namespace {

TEST(CapturePlanTest, EveryPlaceLiesInsideAndThePathStaysInTheRoom) {
    for (const std::string& name : RoomFile::BuiltInNames()) {
        Room room;
        std::string error;
        ASSERT_TRUE(RoomFile::BuiltIn(name, room, error)) << error;
        const CapturePlan plan(room);
        // Checked first, since a plan that left corners out would otherwise pass the loop over the
        // corners it does have.
        ASSERT_EQ(plan.corners().size(), room.ExpectedCorners().size()) << name;
        for (const PlannedCorner& corner : plan.corners()) {
            // The place to stand keeps its clearance from the nearest edge of the room, not just
            // from the two walls of its corner. The 1e-9 here and below only absorbs rounding.
            EXPECT_GE(Polygon::DistanceToEdges(room.corners, corner.stand),
                      CapturePlan::kClearance - 1e-9)
                << name;
            const double back = Vec2::Distance(corner.stand, corner.corner.position);
            EXPECT_GE(back, CapturePlan::kStandBackMin - 1e-9) << name;
            EXPECT_LE(back, CapturePlan::kStandBack + 1e-9) << name;
            EXPECT_EQ(corner.isDoor, corner.corner.isStartingDoor || corner.corner.isEndingDoor);
        }
        const std::vector<Vec2> path = plan.Path();
        // Written as i + 1 < size because size() - 1 would wrap around for an empty path.
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            EXPECT_TRUE(Polygon::SegmentInside(room.corners, path[i], path[i + 1], 0.2))
                << name << ": leg " << i;
        }
    }
}

TEST(CapturePlanTest, TheHeightIsAimedAtTheTopOfTheLongestWallFromInside) {
    Room room;
    std::string error;
    ASSERT_TRUE(RoomFile::BuiltIn("default", room, error));
    const CapturePlan plan(room);
    // Two walls share the greatest length, and the tie goes to the lower index.
    EXPECT_EQ(plan.heightWall(), 0) << "5 m, the first of the two longest";
    EXPECT_DOUBLE_EQ(plan.heightAim().y, room.height);
    // The aim is the middle of that 5 m wall, x = 2.5 on the line z = 0, raised to the room's
    // height.
    EXPECT_DOUBLE_EQ(plan.heightAim().x, 2.5);
    EXPECT_DOUBLE_EQ(plan.heightAim().z, 0.0);
    EXPECT_TRUE(Polygon::Contains(room.corners, plan.heightStand()));
    // The distance is taken on the floor, from the place to stand to the foot of the point aimed
    // at.
    EXPECT_NEAR(Vec2::Distance(plan.heightStand(), {2.5, 0.0}), CapturePlan::kHeightStandBack,
                1e-9);
}

TEST(CapturePlanTest, ANarrowRoomBringsThePlacesCloserToTheCorners) {
    Room room;
    std::string error;
    // The corridor is 6 m by 0.9 m, so no place in it is more than 0.45 m from one of the long
    // walls. The plan has to give up the full stand-back distance, yet still stay inside.
    ASSERT_TRUE(RoomFile::Parse(R"({"name":"corridor","height":2.5,
        "corners":[[0,0],[6,0],[6,0.9],[0,0.9]],"start":{"x":1,"z":0.45,"eye":1.5}})",
                                "corridor.json", room, error))
        << error;
    const CapturePlan plan(room);
    for (const PlannedCorner& corner : plan.corners()) {
        EXPECT_TRUE(Polygon::Contains(room.corners, corner.stand));
        EXPECT_LT(Vec2::Distance(corner.stand, corner.corner.position), CapturePlan::kStandBack);
    }
}

}  // namespace
}  // namespace orrin::sim
