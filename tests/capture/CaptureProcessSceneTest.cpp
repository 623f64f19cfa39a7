// The capture's steps, undo, finishing and leaving, driven through the C interface as a host
// and a user would.

#include <gtest/gtest.h>
#include <simdjson.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "capture/ArManager.h"
#include "capture/CaptureProcessManager.h"
#include "platform/math/Quat.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "steps/ProcessSetHeightManager.h"
#include "steps/ProcessWindoorsManager.h"
#include "support/CaptureDriver.h"
#include "support/StepBehind.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

using platform::Quat;
using testing::CaptureDriver;
using testing::TestHost;

constexpr const char* kSquare =
    R"({"ListCorners":[)"
    R"({"Position":{"x":1.0,"y":-1.2,"z":1.0},"IsStartingDoor":false,"IsEndingDoor":false},)"
    R"({"Position":{"x":3.0,"y":-1.2,"z":1.0},"IsStartingDoor":false,"IsEndingDoor":false},)"
    R"({"Position":{"x":3.0,"y":-1.2,"z":3.0},"IsStartingDoor":false,"IsEndingDoor":false},)"
    R"({"Position":{"x":1.0,"y":-1.2,"z":3.0},"IsStartingDoor":false,"IsEndingDoor":false}],)"
    R"("ListWallItems":[],"ListInsertedItems":[],"RoomHeight":2.5,"ListPlanes":[],)"
    R"("ListPhotoAnnotations":[],"DepthImageWidth":0,"DepthImageHeight":0})";

// The same room without the corner at (1, 3). RoomHeight is still 2.5, because the test sets the
// height by hand before it finishes either room.
constexpr const char* kTriangle =
    R"({"ListCorners":[)"
    R"({"Position":{"x":1.0,"y":-1.2,"z":1.0},"IsStartingDoor":false,"IsEndingDoor":false},)"
    R"({"Position":{"x":3.0,"y":-1.2,"z":1.0},"IsStartingDoor":false,"IsEndingDoor":false},)"
    R"({"Position":{"x":3.0,"y":-1.2,"z":3.0},"IsStartingDoor":false,"IsEndingDoor":false}],)"
    R"("ListWallItems":[],"ListInsertedItems":[],"RoomHeight":2.5,"ListPlanes":[],)"
    R"("ListPhotoAnnotations":[],"DepthImageWidth":0,"DepthImageHeight":0})";

class CaptureProcessSceneTest : public ::testing::Test {
protected:
    CaptureProcessSceneTest() {
        capture.OpenArCapture();
        capture.AddFloor();
    }

    void AddSquareCorners(size_t count) {
        const std::pair<float, float> points[] = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
        for (size_t i = 0; i < count; ++i) {
            ASSERT_TRUE(capture.AddCornerAt(points[i].first, points[i].second));
        }
    }
    void CloseRoom() {
        capture.Inside([] { CaptureProcessManager::Instance()->OnRoomClosed(); });
        capture.Frames(1);
    }
    // A fresh data directory: the height step waits for its introduction to be closed.
    void CloseHeightIntroduction() {
        ASSERT_EQ(orrin_press(host.module(), "HeightFirstUseCloseButton"), ORRIN_OK);
    }
    // Looks level at the far wall (z = 3) from inside the room, 2.5 m above the floor.
    void AimAtTheTopOfAWall() {
        capture.SetCamera({2.0f, CaptureDriver::kFloorY + 2.5f, 2.0f}, Quat::identity());
        capture.Frames(1);
    }
    void ConfirmHeight() {
        capture.Inside([] {
            auto& process = *CaptureProcessManager::Instance();
            process.OnHeightSet(
                testing::StepBehind<ProcessSetHeightManager>(process.ProcessSetHeightManager)
                    .currentHeight);
        });
        capture.Frames(1);
    }
    std::vector<std::string> Events() {
        std::vector<std::string> events;
        for (const auto& call : host.CallsTo("sendAnalyticsEvent")) {
            events.push_back(call.args.at(0).string);
        }
        return events;
    }
    std::vector<std::string> ClosedRooms() {
        std::vector<std::string> rooms;
        for (const auto& call : host.CallsTo("closeRoom")) {
            rooms.push_back(call.args.at(0).string);
        }
        return rooms;
    }
    bool Contains(const std::vector<std::string>& list, const std::string& value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    }

    // Declared before the driver, which is built from it: members are constructed in declaration
    // order and destroyed in reverse, so the host outlives the driver.
    TestHost host;
    CaptureDriver capture{host};
};

TEST_F(CaptureProcessSceneTest, UndoWalksBackThroughTheStepsAndTheRoomReopens) {
    AddSquareCorners(4);
    CloseRoom();
    CloseHeightIntroduction();
    AimAtTheTopOfAWall();
    ConfirmHeight();
    ASSERT_EQ(capture.Capture().state, "Windoors");

    const std::pair<const char*, size_t> expected[] = {
        {"Height", 4}, {"Corners", 3}, {"Corners", 2}};
    for (const auto& [state, walls] : expected) {
        capture.Inside([] { CaptureProcessManager::Instance()->Undo(); });
        capture.Frames(30);  // past the undo button's fade
        EXPECT_EQ(capture.Capture().state, state);
        EXPECT_EQ(capture.Capture().walls.size(), walls) << state;
        EXPECT_DOUBLE_EQ(capture.Capture().undoAlpha, 1.0) << state;
    }
    EXPECT_EQ(capture.Capture().corners.size(), 3u);
    const auto events = Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "OrrinCapture::Undo"), 3);

    // Forward again: the room closes on the first corner.
    ASSERT_TRUE(capture.AddCornerAt(1, 3));
    capture.AddCornerAt(1, 1);
    EXPECT_EQ(capture.Capture().state, "Height");
    EXPECT_EQ(capture.Capture().walls.size(), 4u);
}

TEST_F(CaptureProcessSceneTest, TheUndoButtonIsHalfVisibleUntilACornerExists) {
    // Both readings wait out the button's fade, since an earlier one could catch the opacity on
    // its way between 0.5 and 1.0.
    capture.Frames(30);
    EXPECT_DOUBLE_EQ(capture.Capture().undoAlpha, 0.5);
    AddSquareCorners(1);
    capture.Frames(30);
    EXPECT_DOUBLE_EQ(capture.Capture().undoAlpha, 1.0);
}

TEST_F(CaptureProcessSceneTest, FinishingSendsTheRoomWithItsEventsOnce) {
    struct Case {
        size_t corners;
        bool withRoom;
    };
    for (const Case& c : {Case{3, false}, Case{4, true}}) {
        TestHost freshHost;
        CaptureDriver fresh(freshHost);
        fresh.OpenArCapture();
        fresh.AddFloor();
        const std::pair<float, float> points[] = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
        for (size_t i = 0; i < c.corners; ++i) {
            fresh.AddCornerExactly(points[i].first, points[i].second);
        }
        fresh.Inside([] {
            auto& process = *CaptureProcessManager::Instance();
            testing::StepBehind<ProcessSetHeightManager>(process.ProcessSetHeightManager)
                .currentHeight = 2.5f;
            process.FinishCapture();
            process.FinishCapture();
            process.OnExitClick();
        });
        std::vector<std::string> events;
        for (const auto& call : freshHost.CallsTo("sendAnalyticsEvent")) {
            events.push_back(call.args.at(0).string);
        }
        EXPECT_EQ(std::count(events.begin(), events.end(), "OrrinCapture::FinishCapture"), 1);
        EXPECT_EQ(std::count(events.begin(), events.end(), "OrrinCapture::FinishCaptureWithRoom"),
                  c.withRoom ? 1 : 0);
        const auto rooms = freshHost.CallsTo("closeRoom");
        ASSERT_EQ(rooms.size(), 1u) << c.corners;
        EXPECT_EQ(rooms[0].args.at(0).string, c.corners == 4 ? kSquare : kTriangle);
    }
}

TEST_F(CaptureProcessSceneTest, LeavingWithTwoCornersHandsBackNoRoom) {
    AddSquareCorners(2);
    capture.Inside([] {
        CaptureProcessManager::Instance()->OnExitClick();
        CaptureProcessManager::Instance()->OnExitClick();
        CaptureProcessManager::Instance()->FinishCapture();
    });
    EXPECT_EQ(ClosedRooms(), std::vector<std::string>{""});
    EXPECT_FALSE(Contains(Events(), "OrrinCapture::FinishCapture"));
}

// The exit control: leave at once, finish at once, or ask first.
TEST_F(CaptureProcessSceneTest, TheExitControlLeavesAtOnceWithoutCorners) {
    // No frame runs between the press and the check, so leaving can't depend on a dialog or an
    // animation.
    EXPECT_EQ(orrin_press(host.module(), "ExitButton"), ORRIN_OK);
    EXPECT_EQ(ClosedRooms(), std::vector<std::string>{""});
}

// With corners placed, the exit control opens a dialog, and closeRoom waits for the confirm
// button. The message depends on whether there is a room to hand over: two corners give none,
// three do.
TEST_F(CaptureProcessSceneTest, TheExitControlAsksWithCornersAndConfirmingLeaves) {
    struct Case {
        size_t corners;
        const char* message;
        bool sendsRoom;
    };
    for (const Case& c : {Case{2, "ar_exit_confirm_message_with_corners", false},
                          Case{3, "ar_exit_confirm_message", true}}) {
        TestHost freshHost;
        CaptureDriver fresh(freshHost);
        fresh.OpenArCapture();
        fresh.AddFloor();
        const std::pair<float, float> points[] = {{1, 1}, {3, 1}, {3, 3}};
        for (size_t i = 0; i < c.corners; ++i) {
            fresh.AddCornerAt(points[i].first, points[i].second);
        }
        ASSERT_EQ(orrin_press(freshHost.module(), "ExitButton"), ORRIN_OK);
        fresh.Frames(30);
        EXPECT_TRUE(freshHost.CallsTo("closeRoom").empty());
        // A missing or inactive message reads as "(hidden)", so the comparison below fails with a
        // readable text and no null pointer is followed.
        const std::string message = fresh.Inside([] {
            auto* text = platform::Player::Current().FindObject("ExitMessage");
            return text != nullptr && text->activeInHierarchy()
                       ? text->GetComponent<platform::Text>()->text()
                       : std::string("(hidden)");
        });
        EXPECT_EQ(message, c.message);  // untranslated keys show as themselves

        ASSERT_EQ(orrin_press(freshHost.module(), "ExitConfirmButton"), ORRIN_OK);
        const auto rooms = freshHost.CallsTo("closeRoom");
        ASSERT_EQ(rooms.size(), 1u);
        // closeRoom is called in both cases; its argument is empty with two corners and carries
        // the room with three.
        EXPECT_EQ(rooms[0].args.at(0).string.empty(), !c.sendsRoom) << c.corners;
    }
}

TEST_F(CaptureProcessSceneTest, CancellingTheExitDialogKeepsTheCapture) {
    AddSquareCorners(3);
    ASSERT_EQ(orrin_press(host.module(), "ExitButton"), ORRIN_OK);
    capture.Frames(30);
    ASSERT_EQ(orrin_press(host.module(), "ExitCancelButton"), ORRIN_OK);
    capture.Frames(30);
    EXPECT_TRUE(ClosedRooms().empty());
    // With the dialog gone its confirm button can no longer be pressed. This guards against a
    // cancelled exit that could still be confirmed.
    EXPECT_NE(orrin_press(host.module(), "ExitConfirmButton"), ORRIN_OK);
    EXPECT_EQ(capture.Capture().state, "Corners");
}

TEST_F(CaptureProcessSceneTest, ResetEndsEvenWhileADetectionHoldsTheUndoBack) {
    AddSquareCorners(4);
    CloseRoom();
    CloseHeightIntroduction();
    AimAtTheTopOfAWall();
    ConfirmHeight();
    ASSERT_EQ(capture.Capture().state, "Windoors");
    capture.Inside([] {
        auto& process = *CaptureProcessManager::Instance();
        testing::StepBehind<ProcessWindoorsManager>(process.ProcessWindoorsManager)
            .isAlreadyDetecting = true;
        process.ResetCapture();
    });
    capture.Frames(1);
    EXPECT_EQ(capture.Capture().state, "Init");
    EXPECT_FALSE(capture.Capture().aim.has_value());
    EXPECT_FALSE(capture.Capture().primaryPlane.has_value());
}

TEST_F(CaptureProcessSceneTest, ResetUndoesEverythingBackToInit) {
    AddSquareCorners(4);
    CloseRoom();
    capture.Inside([] { CaptureProcessManager::Instance()->ResetCapture(); });
    capture.Frames(1);
    EXPECT_EQ(capture.Capture().state, "Init");
    EXPECT_EQ(capture.Capture().corners.size(), 0u);
    EXPECT_EQ(capture.Capture().walls.size(), 0u);
}

TEST_F(CaptureProcessSceneTest, RequestsOutOfStepChangeNothing) {
    TestHost freshHost;
    CaptureDriver fresh(freshHost);
    fresh.OpenArCapture();
    fresh.Frames(30);
    const std::string before = fresh.CaptureText();
    fresh.Inside([] {
        auto& process = *CaptureProcessManager::Instance();
        process.Undo();
        process.OnHelpMessageClosed();
        process.CanCloseRoom(true);
        ArManager::Instance()->Undo();
    });
    freshHost.Send("ArNativeMessageReceiver", "OnNativeMessageReceived", R"({"Type":4})");
    freshHost.Frames(30);
    // Only the undo's own fade shows: in Init the undo button settles at half opacity.
    std::string expected = before;
    expected.replace(expected.find(R"("undoAlpha":1.0)"), 15, R"("undoAlpha":0.5)");
    EXPECT_EQ(fresh.CaptureText(), expected);
    EXPECT_TRUE(freshHost.Errors().empty());
    // The undo button does not exist for the user before the corners begin.
    EXPECT_NE(orrin_press(freshHost.module(), "UndoButton"), ORRIN_OK);
}

TEST_F(CaptureProcessSceneTest, TheAimAtYourFeetHelpIsAskedOfTheHostAtStart) {
    // The fixture has already added the floor by now, and the help is expected to be still
    // showing.
    const auto help = capture.Capture().hostHelp;
    ASSERT_TRUE(help.has_value());
    EXPECT_EQ(help->type, "AIM_FEET");
    EXPECT_TRUE(help->shown);
}

// A whole capture by hand: floor, four corners, closing on the first, the height, and the
// finish through the exit control.
TEST_F(CaptureProcessSceneTest, AHandCaptureHandsTheRoomToTheHost) {
    AddSquareCorners(4);
    capture.AddCornerAt(1, 1);
    ASSERT_EQ(capture.Capture().state, "Height");
    CloseHeightIntroduction();
    AimAtTheTopOfAWall();
    ConfirmHeight();
    ASSERT_EQ(capture.Capture().state, "Windoors");
    // In Windoors the exit control finishes at once, with no dialog to confirm, unlike the same
    // press in the Corners step.
    ASSERT_EQ(orrin_press(host.module(), "ExitButton"), ORRIN_OK);

    // Corners aimed through the camera: compared within a few float steps.
    const auto rooms = ClosedRooms();
    ASSERT_EQ(rooms.size(), 1u);
    simdjson::dom::parser parser;
    // The parsed room points into memory owned by the parser, so the parser has to stay alive, and
    // parse nothing else, while the room is read.
    const auto room = parser.parse(rooms[0]);
    const auto corners = room["ListCorners"].get_array();
    const std::pair<double, double> expected[] = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
    ASSERT_EQ(corners.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners.at(i)["Position"]["x"].get_double().value(), expected[i].first, 1e-5);
        EXPECT_NEAR(corners.at(i)["Position"]["z"].get_double().value(), expected[i].second, 1e-5);
    }
    EXPECT_DOUBLE_EQ(room["RoomHeight"].get_double().value(), 2.5);
    const auto events = Events();
    const auto finish = std::find(events.begin(), events.end(), "OrrinCapture::FinishCapture");
    ASSERT_NE(finish, events.end());
    // Checked before the next line reads the entry after FinishCapture. The two events must be
    // direct neighbours, in this order.
    ASSERT_NE(finish + 1, events.end());
    EXPECT_EQ(*(finish + 1), "OrrinCapture::FinishCaptureWithRoom");
    EXPECT_TRUE(Contains(events, "OrrinCapture::RoomClosed"));
    EXPECT_TRUE(host.Errors().empty());
}

}  // namespace
}  // namespace orrin
