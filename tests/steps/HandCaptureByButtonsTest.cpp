// A room captured by hand the way a user does it, through the C interface only: the AR feed,
// presses of the named buttons, frames. Stored preferences decide whether the introductions
// show, so a second capture with the same data directory goes straight to work.

#include <gtest/gtest.h>
#include <simdjson.h>

#include <string>
#include <utility>
#include <vector>

#include "orrin/orrin.h"
#include "platform/math/Quat.h"
#include "support/CaptureDriver.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

using platform::Quat;
using testing::CaptureDriver;
using testing::TempDir;
using testing::TestHost;

class HandCaptureByButtonsTest : public ::testing::Test {
protected:
    // One capture with `dataDir`; true when the first-use close controls could be pressed.
    struct Run {
        std::string room;
        bool cornerIntroduction = false;
        bool heightIntroduction = false;
    };

    Run Capture(const std::string& dataDir) {
        Run run;
        TestHost host([&](orrin_options& options) { options.data_dir = dataDir.c_str(); });
        CaptureDriver capture(host);
        capture.LeaveIntroductionsOpen();  // the user below closes them
        capture.OpenArCapture();
        capture.AddFloor();
        capture.AimAtFloor(2.0f, 2.0f);
        capture.Frames(60);
        run.cornerIntroduction = Press(host, "CornerFirstUseCloseButton");
        capture.Frames(30);

        struct Corner {
            float x, z;
            const char* button;
        };
        // The second corner opens a door and the third closes it.
        const Corner corners[] = {{1, 1, "AddCornerButton"},
                                  {3, 1, "AddDoorButton"},
                                  {3, 3, "AddDoorButton"},
                                  {1, 3, "AddCornerButton"},
                                  {1.1f, 1, "AddCornerButton"}};  // near the first: closes
        for (const Corner& corner : corners) {
            capture.AimAtFloor(corner.x, corner.z);
            EXPECT_TRUE(Press(host, corner.button)) << corner.x << ", " << corner.z;
            capture.Frames(10);
        }
        EXPECT_EQ(capture.Capture().state, "Height");

        capture.Frames(30);
        run.heightIntroduction = Press(host, "HeightFirstUseCloseButton");
        capture.Frames(30);
        capture.SetCamera({2.0f, CaptureDriver::kFloorY + 2.5f, 2.0f}, Quat::identity());
        capture.Frames(10);
        EXPECT_TRUE(Press(host, "SetHeightButton"));
        capture.Frames(10);
        EXPECT_EQ(capture.Capture().state, "Windoors");
        EXPECT_TRUE(Press(host, "ExitButton"));

        const auto rooms = host.CallsTo("closeRoom");
        EXPECT_EQ(rooms.size(), 1u);
        if (!rooms.empty()) {
            run.room = rooms[0].args.at(0).string;
        }
        return run;
    }

    static bool Press(TestHost& host, const char* button) {
        return orrin_press(host.module(), button) == ORRIN_OK;
    }
};

TEST_F(HandCaptureByButtonsTest, TheIntroductionsShowOnceAndTheRoomReachesTheHost) {
    TempDir dataDir;
    const Run first = Capture(dataDir.str());
    EXPECT_TRUE(first.cornerIntroduction);
    EXPECT_TRUE(first.heightIntroduction);

    simdjson::dom::parser parser;
    const auto room = parser.parse(first.room);
    ASSERT_EQ(room.error(), simdjson::SUCCESS) << first.room;
    const auto corners = room["ListCorners"].get_array();
    ASSERT_EQ(corners.size(), 4u) << first.room;
    const std::pair<bool, bool> doors[] = {
        {false, false}, {true, false}, {false, true}, {false, false}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(corners.at(i)["IsStartingDoor"].get_bool().value(), doors[i].first) << i;
        EXPECT_EQ(corners.at(i)["IsEndingDoor"].get_bool().value(), doors[i].second) << i;
    }
    EXPECT_NEAR(room["RoomHeight"].get_double().value(), 2.5, 1e-5);

    const Run second = Capture(dataDir.str());
    EXPECT_FALSE(second.cornerIntroduction);
    EXPECT_FALSE(second.heightIntroduction);
    EXPECT_FALSE(second.room.empty());
}

}  // namespace
}  // namespace orrin
