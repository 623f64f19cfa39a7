// A depth-sensor capture of a rectangular room through the C interface only: classified planes
// for the floor, the ceiling and four walls, the camera held on each wall in turn. The corners
// come from the walls' intersections and the height from the ceiling, exact with exact planes.

#include <gtest/gtest.h>
#include <simdjson.h>

#include <string>
#include <vector>

#include "orrin/orrin.h"
#include "support/LidarSession.h"

namespace orrin {
namespace {

using testing::LidarSession;

struct LidarExpectedCorner {
    double x, z;
};

TEST(LidarCaptureAbiTest, FourConfirmedWallsAndTheCeilingGiveTheRoomExactly) {
    LidarSession session;
    session.Start();
    ASSERT_EQ(session.capture.Capture().state, "Corners");
    session.AddCeiling();
    session.AddWalls();

    // Each wall held under the aim is confirmed; from the second on it meets the previous one
    // in a corner, and the first wall, seen again, closes the loop of corners.
    for (uint64_t wall :
         {LidarSession::kWallA, LidarSession::kWallB, LidarSession::kWallC, LidarSession::kWallD}) {
        SCOPED_TRACE(wall);
        session.AimAtWallOf(wall);
        session.ConfirmAimed();
    }
    // The first and the fourth wall meet square: the room can be closed by walls.
    EXPECT_EQ(session.Banner("AutoWallFourthConfirmed"), "ar_lidar_fourth_wall_confirmed");
    EXPECT_EQ(session.Count("OrrinCapture::LidarWallConfirmed"), 4u);
    EXPECT_EQ(session.capture.Capture().corners.size(), 3u);
    session.AimAtWallOf(LidarSession::kWallA);
    session.Seconds(0.2f);
    EXPECT_EQ(session.Count("OrrinCapture::LidarWallConfirmed"), 4u);
    ASSERT_EQ(session.capture.Capture().corners.size(), 4u);
    EXPECT_EQ(session.Count("OrrinCapture::LidarAutoWallCorner"), 4u);

    // Looking down by the last corner (in view, so no second aim wall bends onto the last
    // wall), the room closes over the measured ceiling: no height step.
    session.LookDownAt(0.1f, 0.1f);
    ASSERT_EQ(orrin_press(session.host.module(), "CloseRoomButton"), ORRIN_OK);
    session.capture.Frames(2);
    ASSERT_EQ(session.capture.Capture().state, "Windoors");
    ASSERT_EQ(orrin_press(session.host.module(), "ExitButton"), ORRIN_OK);
    const auto rooms = session.host.CallsTo("closeRoom");
    ASSERT_EQ(rooms.size(), 1u);

    simdjson::dom::parser parser;
    const auto room = parser.parse(rooms[0].args.at(0).string);
    ASSERT_EQ(room.error(), simdjson::SUCCESS);
    const auto corners = room["ListCorners"].get_array();
    ASSERT_EQ(corners.size(), 4u) << rooms[0].args.at(0).string;
    const LidarExpectedCorner expected[] = {{4, 0}, {4, 3}, {0, 3}, {0, 0}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto position = corners.at(i)["Position"];
        EXPECT_NEAR(position["x"].get_double().value(), expected[i].x, 1e-5);
        EXPECT_NEAR(position["y"].get_double().value(), -1.2, 1e-5);
        EXPECT_NEAR(position["z"].get_double().value(), expected[i].z, 1e-5);
    }
    EXPECT_NEAR(room["RoomHeight"].get_double().value(), LidarSession::kRoomHeight, 1e-5);
    EXPECT_EQ(session.Count("OrrinCapture::FinishCaptureWithLidar"), 1u);
    EXPECT_TRUE(session.host.Errors().empty());
}

}  // namespace
}  // namespace orrin
