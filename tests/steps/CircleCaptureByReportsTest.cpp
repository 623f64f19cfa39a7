// A room captured in circle mode the way a user does it with the host's recogniser, through the
// C interface: the configuration file turns the mode on, type-5 reports place the detected
// corners, the countdown adds them, the circle is switched off for one corner added by hand, the
// countdown on the closing corner closes the room, and circle mode's own control confirms the
// height.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "actors/DetectedCornerActor.h"
#include "capture/ArManager.h"
#include "imaging/ARCapturer.h"
#include "orrin/orrin.h"
#include "platform/math/Quat.h"
#include "support/CaptureDriver.h"
#include "support/CornerReports.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

using platform::Quat;
using testing::CaptureDriver;
using testing::CornerReports;
using testing::TempDir;
using testing::TestHost;

class CircleCaptureByReportsTest : public ::testing::Test {
protected:
    CircleCaptureByReportsTest()
        : configPath(CornerReports::WriteCircleConfig(configDir)),
          host([this](orrin_options& options) { options.config_path = configPath.c_str(); }) {}

    size_t DetectedCount() {
        return capture.Inside([] {
            size_t live = 0;
            for (const auto& corner : ArManager::Instance()->listCurrentDetectedCorners) {
                live += corner && !corner->IsClosingCorner ? 1 : 0;
            }
            return live;
        });
    }
    // The recogniser sees a corner in the middle of the picture of the camera looking straight
    // down at (x, z).
    void ReportCornerBelow(float x, float z) {
        capture.AimAtFloor(x, z);
        CornerReports::TakeCameraCopy(capture);
        EXPECT_EQ(CornerReports::Send(host, CornerReports::OneCorner(0.5f, 0.5f)), ORRIN_OK);
    }
    // Holds the aim where it is until the countdown has run out (or two seconds have passed).
    void HoldAim() { capture.Frames(120); }
    size_t Count(const std::string& event) const {
        size_t count = 0;
        for (const auto& call : host.CallsTo("sendAnalyticsEvent")) {
            count += call.args.at(0).string == event ? 1 : 0;
        }
        return count;
    }
    void ExpectCornerAt(size_t index, double x, double z) {
        const auto corners = capture.Capture().corners;
        ASSERT_GT(corners.size(), index);
        EXPECT_NEAR(corners[index].position.x, x, 1e-4) << index;
        EXPECT_NEAR(corners[index].position.z, z, 1e-4) << index;
    }

    TempDir configDir;
    std::string configPath;
    TestHost host;
    CaptureDriver capture{host};
};

TEST_F(CircleCaptureByReportsTest, ReportsCountdownHandCornerClosingCornerAndHeight) {
    capture.OpenArCapture();
    capture.AddFloor();
    EXPECT_TRUE(capture.Inside(
        [] { return ArManager::Instance()->captureConfig()->IsUsingTandorCircleMode; }));
    EXPECT_TRUE(capture.Inside([] {
        const ARCapturer* capturer =
            ArManager::Instance()->ArCamera->gameObject().GetComponent<ARCapturer>();
        return capturer != nullptr && capturer->isInCornerDetection();
    }));
    EXPECT_FALSE(capture.Ui().Has("AddCornerButton"));
    EXPECT_TRUE(capture.Ui().Has("DisableTandorCircleButton"));

    // First corner: the report puts a detected corner under the aim, and holding the aim on it
    // adds it.
    ReportCornerBelow(1.0f, 1.0f);
    EXPECT_EQ(DetectedCount(), 1u);
    HoldAim();
    ASSERT_EQ(capture.Capture().corners.size(), 1u);
    ExpectCornerAt(0, 1.0, 1.0);
    EXPECT_EQ(DetectedCount(), 0u) << "a used detected corner goes";

    // Second corner: the aim rests a little off the reported position; the corner goes where
    // the recogniser saw it.
    ReportCornerBelow(3.0f, 1.0f);
    capture.AimAtFloor(3.1f, 1.05f);
    HoldAim();
    ASSERT_EQ(capture.Capture().corners.size(), 2u);
    ExpectCornerAt(1, 3.0, 1.0);
    EXPECT_EQ(Count("OrrinCapture::AutoCornerAdded"), 2u);

    // The circle off: reports place nothing and a corner is added by hand.
    EXPECT_EQ(orrin_press(host.module(), "DisableTandorCircleButton"), ORRIN_OK);
    capture.Frames(30);
    ASSERT_TRUE(capture.Ui().Has("AddCornerButton"));
    ReportCornerBelow(3.0f, 3.0f);
    EXPECT_EQ(DetectedCount(), 0u);
    EXPECT_EQ(orrin_press(host.module(), "AddCornerButton"), ORRIN_OK);
    capture.Frames(1);
    ASSERT_EQ(capture.Capture().corners.size(), 3u);
    ExpectCornerAt(2, 3.0, 3.0);

    // The circle on again: the add-corner button goes, the reports count again.
    EXPECT_EQ(orrin_press(host.module(), "DisableTandorCircleButton"), ORRIN_OK);
    capture.Frames(1);
    EXPECT_FALSE(capture.Ui().Has("AddCornerButton"));
    ReportCornerBelow(1.0f, 3.0f);
    EXPECT_EQ(DetectedCount(), 1u);
    HoldAim();
    ASSERT_EQ(capture.Capture().corners.size(), 4u);
    ExpectCornerAt(3, 1.0, 3.0);

    // Closing: the closing corner waits on the first corner; holding the aim there closes.
    capture.AimAtFloor(1.05f, 1.0f);
    EXPECT_TRUE(capture.Capture().canCloseRoom);
    EXPECT_TRUE(capture.Inside([] {
        const auto& closing = ArManager::Instance()->firstCornerCloseRoomActor;
        return closing && closing->IsClosingCorner;
    }));
    for (int frame = 0; frame < 120 && capture.Capture().state == "Corners"; ++frame) {
        capture.Frames(1);
    }
    EXPECT_EQ(capture.Capture().state, "Height");
    EXPECT_EQ(capture.Capture().corners.size(), 4u);
    EXPECT_EQ(Count("OrrinCapture::RoomClosed"), 1u);

    // Height: the set-height button stays hidden; circle mode's control confirms.
    capture.Frames(30);
    EXPECT_EQ(orrin_press(host.module(), "HeightFirstUseCloseButton"), ORRIN_OK);
    capture.Frames(30);
    capture.SetCamera({2.0f, CaptureDriver::kFloorY + 2.5f, 2.0f}, Quat::identity());
    capture.Frames(10);
    EXPECT_EQ(orrin_press(host.module(), "SetHeightButton"), ORRIN_ERROR_NOT_INTERACTABLE);
    ASSERT_TRUE(capture.Ui().Has("CircleSetHeightButton"));
    EXPECT_EQ(capture.Ui().TextOf("CircleSetHeightLabel"), "ar_circle_set_height");
    EXPECT_EQ(orrin_press(host.module(), "CircleSetHeightButton"), ORRIN_OK);
    capture.Frames(10);
    EXPECT_EQ(capture.Capture().state, "Windoors");
    EXPECT_FALSE(capture.Ui().Has("CircleSetHeightButton"));

    EXPECT_EQ(orrin_press(host.module(), "ExitButton"), ORRIN_OK);
    const auto rooms = host.CallsTo("closeRoom");
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_NE(rooms[0].args.at(0).string.find("\"ListCorners\""), std::string::npos);
    // The one refused press of the hidden set-height button is all that went wrong.
    EXPECT_EQ(host.Errors().size(), 1u);
}

}  // namespace
}  // namespace orrin
