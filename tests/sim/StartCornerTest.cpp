// The simulated user's first corner: one from which the loop closes only on itself, else the
// one that loses the fewest corners; and whole captures from it.

#include <gtest/gtest.h>

#include <string>

#include "sim/Metrics.h"
#include "sim/RoomFile.h"
#include "sim/Simulation.h"
#include "sim/StartCorner.h"

namespace orrin::sim {
namespace {

// A 4 m x 3 m room; `doors` is the text of its "openings".
Room RoomWithDoors(const std::string& doors) {
    Room room;
    std::string error;
    EXPECT_TRUE(RoomFile::Parse(R"({"name":"room","height":2.5,
        "corners":[[0,0],[4,0],[4,3],[0,3]],"openings":[)" +
                                    doors + R"(],"start":{"x":2,"z":1.5,"eye":1.5}})",
                                "room.json", room, error))
        << error;
    return room;
}

// A door on `wall` whose far jamb stands `gap` metres before the wall's end.
std::string DoorEndingBefore(int wall, double length, double gap) {
    return R"({"kind":"door","wall":)" + std::to_string(wall) + R"(,"offset":)" +
           std::to_string(length - gap - 0.8) + R"(,"width":0.8,"bottom":0,"top":2})";
}

TEST(StartCornerTest, TheFirstCornerKeepsClearOfEveryLaterCorner) {
    struct Case {
        const char* what;
        std::string doors;
        StartChoice want;
    };
    const Case cases[] = {
        {"no doors", "", {0, true, 0}},
        {"a door far from every corner", DoorEndingBefore(3, 3, 1.0), {0, true, 0}},
        {"a jamb 0.10 m before corner 0 on the wall that ends there",
         DoorEndingBefore(3, 3, 0.1),
         {1, true, 0}},
        {"a jamb 0.17 m before corner 0: within reach of an aim off by a little",
         DoorEndingBefore(3, 3, 0.17),
         {1, true, 0}},
        {"a jamb 0.10 m after corner 0 on the wall that starts there: placed second, too early "
         "to close",
         R"({"kind":"door","wall":0,"offset":0.1,"width":0.8,"bottom":0,"top":2})",
         {0, true, 0}},
        {"jambs before corners 0 and 1",
         DoorEndingBefore(3, 3, 0.1) + "," + DoorEndingBefore(0, 4, 0.12),
         {2, true, 0}},
        {"a jamb before every corner",
         DoorEndingBefore(0, 4, 0.1) + "," + DoorEndingBefore(1, 3, 0.1) + "," +
             DoorEndingBefore(2, 4, 0.1) + "," + DoorEndingBefore(3, 3, 0.1),
         {0, false, 1}},
    };
    for (const Case& c : cases) {
        const Room room = RoomWithDoors(c.doors);
        const StartChoice choice = StartCorner::Choose(room);
        EXPECT_EQ(choice.corner, c.want.corner) << c.what;
        EXPECT_EQ(choice.clear, c.want.clear) << c.what;
        EXPECT_EQ(choice.cornersLost, c.want.cornersLost) << c.what;
        EXPECT_EQ(choice.Note(room).empty(), c.want.clear) << c.what;
    }
}

TEST(StartCornerTest, ACaptureFromTheChosenCornerGetsEveryCornerAndOneWithoutAClearCornerSaysSo) {
    struct Case {
        const char* what;
        std::string doors;
        int corner;
        size_t missing;
    };
    const Case cases[] = {
        {"a jamb 0.12 m before corner 0", DoorEndingBefore(3, 3, 0.12), 1, 0},
        {"a jamb before every corner",
         DoorEndingBefore(0, 4, 0.12) + "," + DoorEndingBefore(1, 3, 0.12) + "," +
             DoorEndingBefore(2, 4, 0.12) + "," + DoorEndingBefore(3, 3, 0.12),
         0, 1},
    };
    for (const Case& c : cases) {
        SimOptions options;
        options.room = RoomWithDoors(c.doors);
        options.noise = NoiseLevel::Default;
        const Room room = options.room;
        const SimResult result = Simulation(std::move(options)).Run();
        ASSERT_TRUE(result.handedOver) << c.what << ": " << result.failure;
        EXPECT_EQ(result.start.corner, c.corner) << c.what;
        EXPECT_EQ(result.start.clear, c.missing == 0) << c.what;
        const MetricsReport report = Metrics::Measure(room, result);
        EXPECT_EQ(report.capturedCorners + c.missing, report.expectedCorners) << c.what;
        EXPECT_EQ(report.startCorner, c.corner) << c.what;
        EXPECT_LE(report.MaxError(), 0.03) << c.what << ": " << Metrics::Line(report);
    }
}

}  // namespace
}  // namespace orrin::sim
