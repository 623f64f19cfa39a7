// Room files: the shipped rooms read as described, and every fault of a room file is refused
// with one line that names the file, the member and the problem.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

#include "sim/Polygon.h"
#include "sim/RoomFile.h"
#include "sim/StartCorner.h"
#include "sim/SymbolCatalogue.h"
#include "support/TestHost.h"

namespace orrin::sim {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The interior angle at each corner, degrees.
std::vector<double> InteriorAngles(const Room& room) {
    std::vector<double> angles;
    const int n = room.WallCount();
    for (int i = 0; i < n; ++i) {
        // The wall that arrives at corner i is the one before it. Adding n keeps the index from
        // going negative: for i = 0 and n = 6 it is 5. The direction is reversed so that both
        // vectors point away from the corner.
        const Vec2 back = room.WallDirection((i + n - 1) % n) * -1.0;
        const Vec2 ahead = room.WallDirection(i);
        // Counter-clockwise, the room lies to the left: turning from `ahead` to `back`.
        double angle = std::atan2(Vec2::Cross(ahead, back), Vec2::Dot(ahead, back));
        // atan2 answers between -180 and 180 degrees, so a corner that turns inwards comes out
        // negative: -90 becomes 270.
        if (angle < 0) {
            angle += 2 * std::numbers::pi;
        }
        // Rounding to a thousandth of a degree removes the error of the trigonometry, so callers
        // can compare with exact values such as 90.
        angles.push_back(std::round(angle * 180.0 / std::numbers::pi * 1000.0) / 1000.0);
    }
    return angles;
}

TEST(RoomFileTest, TheBuiltInRoomsAreTheOnesDescribed) {
    EXPECT_EQ(RoomFile::BuiltInNames(),
              (std::vector<std::string>{"angled", "corridor", "default", "irregular", "rectangle",
                                        "short_wall"}));
    std::string error;
    Room room;

    ASSERT_TRUE(RoomFile::BuiltIn("default", room, error)) << error;
    EXPECT_EQ(room.corners.size(), 6u) << "an L-shaped room of six corners";
    EXPECT_DOUBLE_EQ(room.height, 2.5);
    EXPECT_THAT(InteriorAngles(room), ::testing::ElementsAre(90, 90, 90, 270, 90, 90));
    int doors = 0;
    int windows = 0;
    for (const Opening& opening : room.openings) {
        doors += opening.IsDoor() ? 1 : 0;
        windows += opening.kind == OpeningKind::Window ? 1 : 0;
    }
    EXPECT_EQ(doors, 1);
    EXPECT_EQ(windows, 2);

    ASSERT_TRUE(RoomFile::BuiltIn("rectangle", room, error)) << error;
    EXPECT_THAT(InteriorAngles(room), ::testing::ElementsAre(90, 90, 90, 90));

    ASSERT_TRUE(RoomFile::BuiltIn("angled", room, error)) << error;
    EXPECT_THAT(InteriorAngles(room), ::testing::Contains(135.0));

    // Twelve corners, doors close to corners: one jamb too near corner 0 to start there.
    ASSERT_TRUE(RoomFile::BuiltIn("irregular", room, error)) << error;
    EXPECT_EQ(room.corners.size(), 12u);
    EXPECT_THAT(InteriorAngles(room), ::testing::IsSupersetOf({90.0, 135.0, 270.0}));
    EXPECT_GT(StartCorner::CornersLost(room, 0), 0);
    double nearest = 1e9;
    for (const ExpectedCorner& jamb : room.ExpectedCorners()) {
        for (Vec2 corner : room.corners) {
            nearest = jamb.isStartingDoor || jamb.isEndingDoor
                          ? std::min(nearest, Vec2::Distance(jamb.position, corner))
                          : nearest;
        }
    }
    EXPECT_LE(nearest, 0.2);

    ASSERT_TRUE(RoomFile::BuiltIn("short_wall", room, error)) << error;
    double shortest = 1e9;
    for (int wall = 0; wall < room.WallCount(); ++wall) {
        shortest = std::min(shortest, room.WallLength(wall));
    }
    EXPECT_DOUBLE_EQ(shortest, 0.5);

    ASSERT_TRUE(RoomFile::BuiltIn("corridor", room, error)) << error;
    EXPECT_THAT(InteriorAngles(room), ::testing::ElementsAre(90, 90, 90, 90));
    EXPECT_DOUBLE_EQ(room.WallLength(0), 9.0);
    EXPECT_DOUBLE_EQ(room.WallLength(1), 1.2);
}

TEST(RoomFileTest, ExpectedCornersInsertEachDoorsJambsInOrderAlongItsWall) {
    Room room;
    std::string error;
    // Wall 0 lists its door at offset 4 before the one at 1.5, with a window between them, so the
    // result can be right only if the doors are sorted by offset and the window is passed over.
    ASSERT_TRUE(RoomFile::Parse(R"({"name":"two doors","height":2.5,
        "corners":[[0,0],[6,0],[6,4],[0,4]],
        "openings":[{"kind":"door","wall":0,"offset":4,"width":1,"bottom":0,"top":2},
                    {"kind":"window","wall":0,"offset":0.5,"width":1,"bottom":1,"top":2},
                    {"kind":"double_door","wall":0,"offset":1.5,"width":1.5,"bottom":0,"top":2},
                    {"kind":"door","wall":3,"offset":1,"width":1,"bottom":0,"top":2}],
        "start":{"x":3,"z":2,"eye":1.5}})",
                                "two.json", room, error))
        << error;
    const auto expected = room.ExpectedCorners();
    struct Want {
        double x, z;
        bool starts, ends;
    };
    // Each door adds a starting jamb at its offset and an ending jamb at offset plus width: 1.5
    // and 1.5 + 1.5 = 3, then 4 and 5. Wall 3 runs from (0, 4) down to (0, 0), so its door at
    // offset 1 starts at z = 3 and ends at z = 2. True corners carry neither flag.
    const Want want[] = {{0, 0, false, false}, {1.5, 0, true, false}, {3, 0, false, true},
                         {4, 0, true, false},  {5, 0, false, true},   {6, 0, false, false},
                         {6, 4, false, false}, {0, 4, false, false},  {0, 3, true, false},
                         {0, 2, false, true}};
    // This has to stop the test on a mismatch, because the loop indexes both lists by the same i.
    ASSERT_EQ(expected.size(), std::size(want));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(expected[i].position.x, want[i].x, 1e-12) << i;
        EXPECT_NEAR(expected[i].position.z, want[i].z, 1e-12) << i;
        EXPECT_EQ(expected[i].isStartingDoor, want[i].starts) << i;
        EXPECT_EQ(expected[i].isEndingDoor, want[i].ends) << i;
    }
}

TEST(RoomFileTest, RoomCoordinatesMapToTheWorldOfTheStartPose) {
    Room room;
    std::string error;
    ASSERT_TRUE(RoomFile::BuiltIn("default", room, error));
    // The start pose is the world's origin, at eye height, so the room's own origin on the floor
    // lands at minus the start position and minus the eye height.
    const Vec3 world = room.ToWorld({0.0, 0.0}, 0.0);
    EXPECT_DOUBLE_EQ(world.x, -room.start.x);
    EXPECT_DOUBLE_EQ(world.y, -room.start.eye) << "the floor lies at -eye";
    EXPECT_DOUBLE_EQ(world.z, -room.start.z);
    // The height of 1.0 given on the way out must not affect x and z on the way back.
    const Vec2 back = room.FromWorld(room.ToWorld({2.5, 4.0}, 1.0));
    EXPECT_DOUBLE_EQ(back.x, 2.5);
    EXPECT_DOUBLE_EQ(back.z, 4.0);
}

// A valid room, spoiled one member at a time.
std::string WithMember(const std::string& member) {
    std::string corners = R"("corners":[[0,0],[4,0],[4,3],[0,3]])";
    std::string openings =
        R"("openings":[{"kind":"door","wall":0,"offset":1,"width":0.9,"bottom":0,"top":2}])";
    std::string height = R"("height":2.5)";
    std::string start = R"("start":{"x":2,"z":1.5,"eye":1.5})";
    std::string extra;
    const auto colon = member.find(':');
    // The name runs up to the first colon and keeps its quotes, which is why the comparisons below
    // include them. Later colons, inside the value, do not matter.
    const std::string name = member.substr(0, colon);
    if (name == "\"corners\"") {
        corners = member;
    } else if (name == "\"openings\"") {
        openings = member;
    } else if (name == "\"height\"") {
        height = member;
    } else if (name == "\"start\"") {
        start = member;
    } else {
        // Anything that is not one of the four standard members is added beside them. A misspelt
        // height therefore leaves the real one in place, and the unknown name is the only fault.
        extra = "," + member;
    }
    return R"({"name":"room",)" + height + "," + corners + "," + openings + "," + start + extra +
           "}";
}

TEST(RoomFileTest, BadRoomFilesAreRefusedWithOneLineNamingTheFileTheMemberAndTheProblem) {
    struct Case {
        const char* what;
        std::string text;
        const char* member;
        const char* problem;
    };
    const Case cases[] = {
        {"not JSON", "{\"name\": \"room\",", "not valid JSON", ""},
        {"an array at the top", "[1, 2]", "(top level)", "expected an object"},
        {"fewer than 3 corners", WithMember(R"("corners":[[0,0],[4,0]])"), "corners", "at least 3"},
        {"self-intersecting", WithMember(R"("corners":[[0,0],[4,0],[0,3],[4,3]])"), "corners",
         "self-intersecting"},
        {"clockwise", WithMember(R"("corners":[[0,0],[0,3],[4,3],[4,0]])"), "corners", "clockwise"},
        {"a wall too short", WithMember(R"("corners":[[0,0],[4,0],[4,0.05],[4,3],[0,3]])"),
         "corners[2]", "long"},
        {"an opening past the end of its wall",
         WithMember(
             R"("openings":[{"kind":"window","wall":1,"offset":2.5,"width":1,"bottom":1,"top":2}])"),
         "openings[0]", "outside its wall"},
        {"an opening before the start of its wall",
         WithMember(
             R"("openings":[{"kind":"window","wall":1,"offset":-0.2,"width":1,"bottom":1,"top":2}])"),
         "openings[0].offset", "outside its wall"},
        {"an opening above the ceiling",
         WithMember(
             R"("openings":[{"kind":"window","wall":1,"offset":1,"width":1,"bottom":1,"top":3}])"),
         "openings[0]", "top <= height"},
        {"a wall that does not exist",
         WithMember(
             R"("openings":[{"kind":"door","wall":4,"offset":1,"width":1,"bottom":0,"top":2}])"),
         "openings[0].wall", "wall index from 0 to 3"},
        {"duplicate corners", WithMember(R"("corners":[[0,0],[4,0],[4,3],[2,3],[4,3],[0,3]])"),
         "corners[4]", "the same point as corners[2]"},
        {"corners of different walls too close",
         WithMember(R"("corners":[[0,0],[4,0],[4,3],[2.02,3],[2.5,2],[2,3],[0,3]])"), "corners[5]",
         "stands 0.020 m (|dx| + |dz|) from corners[3]"},
        {"a NaN coordinate", WithMember(R"("corners":[[0,0],[4,NaN],[4,3],[0,3]])"),
         "corners[1][1]", "not a finite number (NaN)"},
        {"an infinite offset",
         WithMember(
             R"("openings":[{"kind":"door","wall":0,"offset":-Infinity,"width":1,"bottom":0,"top":2}])"),
         "openings[0].offset", "not a finite number (-Infinity)"},
        {"a NaN where a corner goes", WithMember(R"("corners":[[0,0],[4,0],nan,[0,3]])"),
         "corners[2]", "expected an array, found a non-finite number"},
        {"a jamb within the module's too-close distance of a corner",
         WithMember(
             R"("openings":[{"kind":"door","wall":1,"offset":0.04,"width":0.8,"bottom":0,"top":2}])"),
         "openings[0]", "start jamb stands 0.040 m from corners[1] (|dx| + |dz|)"},
        {"a jamb too close to another door's",
         WithMember(R"("openings":[{"kind":"door","wall":0,"offset":1,"width":1,"bottom":0,"top":2},
                                   {"kind":"door","wall":0,"offset":2.03,"width":1,"bottom":0,"top":2}])"),
         "openings[1]", "0.030 m from the end jamb of openings[0]"},
        {"a door on a corner",
         WithMember(
             R"("openings":[{"kind":"door","wall":0,"offset":0,"width":1,"bottom":0,"top":2}])"),
         "openings[0]", "jambs"},
        {"overlapping doors",
         WithMember(R"("openings":[{"kind":"door","wall":0,"offset":1,"width":1,"bottom":0,"top":2},
                                   {"kind":"door","wall":0,"offset":1.5,"width":1,"bottom":0,"top":2}])"),
         "openings[1]", "overlaps openings[0]"},
        {"an unknown kind",
         WithMember(
             R"("openings":[{"kind":"hatch","wall":0,"offset":1,"width":1,"bottom":0,"top":2}])"),
         "openings[0].kind", "unknown kind"},
        {"a text for the height", WithMember(R"("height":"tall")"), "height",
         "expected a number, found a string"},
        {"a text for a coordinate", WithMember(R"("corners":[[0,0],[4,"0"],[4,3],[0,3]])"),
         "corners[1][1]", "expected a number"},
        {"a boolean for an offset",
         WithMember(
             R"("openings":[{"kind":"door","wall":0,"offset":true,"width":1,"bottom":0,"top":2}])"),
         "openings[0].offset", "expected a number, found a boolean"},
        {"a corner of three numbers", WithMember(R"("corners":[[0,0,0],[4,0],[4,3],[0,3]])"),
         "corners[0]", "expected [x, z]"},
        {"no start", R"({"name":"room","height":2.5,"corners":[[0,0],[4,0],[4,3],[0,3]]})", "start",
         "missing"},
        {"a start outside", WithMember(R"("start":{"x":9,"z":1,"eye":1.5})"), "start",
         "outside the room"},
        {"an eye above the ceiling", WithMember(R"("start":{"x":2,"z":1,"eye":3})"), "start.eye",
         "between the floor and the ceiling"},
        {"an unknown member", WithMember(R"("hieght":2.5)"), "hieght", "unknown member"},
        {"a symbol of another category",
         WithMember(
             R"("openings":[{"kind":"window","wall":1,"offset":1,"width":1,"bottom":1,"top":2,)"
             R"("symbol":"catalog_door_sliding"}])"),
         "openings[0].symbol", "not a symbol of the Window catalogue"},
        {"a US symbol the metric catalogue does not offer",
         WithMember(R"("openings":[{"kind":"outlet","wall":1,"offset":1,"width":0.1,"bottom":0.3,)"
                    R"("top":0.4,"symbol":"catalog_outlet_gfci"}])"),
         "openings[0].symbol", "not a symbol of the Outlet catalogue"},
        {"a symbol that is no text",
         WithMember(
             R"("openings":[{"kind":"window","wall":1,"offset":1,"width":1,"bottom":1,"top":2,)"
             R"("symbol":3}])"),
         "openings[0].symbol", "expected a text"},
        {"a table outside",
         WithMember(R"("tables":[{"corners":[[3,2],[5,2],[5,3],[3,2.9]],"top":0.7}])"),
         "tables[0].corners[1]", "outside the room"},
    };
    for (const Case& c : cases) {
        Room room;
        room.name = "untouched";
        std::string error;
        EXPECT_FALSE(RoomFile::Parse(c.text, "rooms/bad.json", room, error)) << c.what;
        EXPECT_THAT(error, StartsWith("rooms/bad.json: ")) << c.what;
        EXPECT_THAT(error, HasSubstr(c.member)) << c.what;
        EXPECT_THAT(error, HasSubstr(c.problem)) << c.what;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what << ": one line";
        EXPECT_EQ(room.name, "untouched") << c.what;
    }
    Room room;
    std::string error;
    EXPECT_TRUE(RoomFile::Parse(WithMember(R"("tables":[])"), "good.json", room, error)) << error;
    // An opening's symbol, when named, is kept; a double door's is one of the door category.
    ASSERT_TRUE(RoomFile::Parse(
        WithMember(
            R"("openings":[{"kind":"double_door","wall":1,"offset":1,"width":1.2,"bottom":0,)"
            R"("top":2,"symbol":"catalog_door_double_swing"},{"kind":"window","wall":3,)"
            R"("offset":1,"width":1,"bottom":1,"top":2}])"),
        "good.json", room, error))
        << error;
    EXPECT_EQ(room.openings[0].symbol, "catalog_door_double_swing");
    EXPECT_EQ(SymbolCatalogue::Shipped().SymbolOf(room.openings[0]), "catalog_door_double_swing");
    EXPECT_EQ(room.openings[1].symbol, "");
    EXPECT_EQ(SymbolCatalogue::Shipped().SymbolOf(room.openings[1]), "catalog_window_casement")
        << "the category's first symbol a metric catalogue offers";
}

// The module refuses a corner within its too-close distance of another; a room file may go down
// to just beyond it, and the refusal says by how much a file broke it.
TEST(RoomFileTest, JambsAndCornersMayStandJustBeyondTheModulesTooCloseDistance) {
    EXPECT_NEAR(RoomFile::CornerTooClose(), 0.05, 1e-6);
    struct Case {
        const char* what;
        std::string text;
        bool accepted;
        const char* problem;
    };
    const Case cases[] = {
        {"a jamb 0.06 m from a corner",
         WithMember(
             R"("openings":[{"kind":"door","wall":0,"offset":0.06,"width":0.9,"bottom":0,"top":2}])"),
         true, ""},
        {"a jamb 0.06 m before the end of its wall",
         WithMember(
             R"("openings":[{"kind":"door","wall":0,"offset":3.04,"width":0.9,"bottom":0,"top":2}])"),
         true, ""},
        {"a jamb 0.05 m from a corner",
         WithMember(
             R"("openings":[{"kind":"door","wall":0,"offset":0.05,"width":0.9,"bottom":0,"top":2}])"),
         false, "0.000 m too close"},
        {"a jamb 0.03 m before the end of its wall",
         WithMember(
             R"("openings":[{"kind":"door","wall":0,"offset":3.07,"width":0.9,"bottom":0,"top":2}])"),
         false,
         "end jamb stands 0.030 m from corners[1] (|dx| + |dz|); a door's jambs become "
         "corners; the module refuses a corner within 0.050 m of another: 0.020 m too "
         "close"},
        {"a diagonal wall 0.04 m across each way: 0.08 m as the module measures",
         WithMember(R"("corners":[[0,0],[4,0],[4,2.96],[3.96,3],[0,3]])"), true, ""},
        {"a wall 0.04 m long", WithMember(R"("corners":[[0,0],[4,0],[4,2.96],[4,3],[0,3]])"), false,
         "wall 2 is 0.040 m (|dx| + |dz|) long; the module refuses a corner within 0.050 m of "
         "another: 0.010 m too close"},
    };
    for (const Case& c : cases) {
        Room room;
        std::string error;
        EXPECT_EQ(RoomFile::Parse(c.text, "near.json", room, error), c.accepted)
            << c.what << ": " << error;
        EXPECT_THAT(error, HasSubstr(c.problem)) << c.what;
    }
}

TEST(RoomFileTest, ANameIsABuiltInRoomAndAPathIsAFile) {
    testing::TempDir dir;
    const std::string path = (dir.path() / "mine.json").string();
    std::ofstream(path) << WithMember(R"("tables":[])");
    Room room;
    std::string error;
    ASSERT_TRUE(RoomFile::Resolve(path, room, error)) << error;
    EXPECT_EQ(room.name, "room");
    ASSERT_TRUE(RoomFile::Resolve("rectangle", room, error)) << error;
    EXPECT_EQ(room.name, "rectangle");

    EXPECT_FALSE(RoomFile::Resolve("attic", room, error));
    EXPECT_THAT(error, HasSubstr("angled, corridor, default, irregular, rectangle, short_wall"));
    EXPECT_FALSE(RoomFile::Resolve((dir.path() / "missing.json").string(), room, error));
    EXPECT_THAT(error, HasSubstr("missing.json: cannot be read"));
}

}  // namespace
}  // namespace orrin::sim
