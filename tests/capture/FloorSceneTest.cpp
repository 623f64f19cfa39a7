// The floor choice, the capture start, the height raycast and the loss of the floor plane, driven
// through the C interface.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "actors/CornerActor.h"
#include "ar/ArPlaneManager.h"
#include "capture/ArManager.h"
#include "capture/CaptureProcessManager.h"
#include "platform/math/Quat.h"
#include "steps/ProcessInitManager.h"
#include "steps/ProcessSetHeightManager.h"
#include "support/CaptureDriver.h"
#include "support/StepBehind.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

using platform::Quat;
using platform::Vec3;
using testing::CaptureDriver;
using testing::TestHost;

class FloorSceneTest : public ::testing::Test {
protected:
    FloorSceneTest() { capture.OpenArCapture(); }

    WarningType Warning() {
        return capture.Inside([] {
            return testing::StepBehind<ProcessInitManager>(
                       CaptureProcessManager::Instance()->ProcessInitManager)
                .currentWarning;
        });
    }
    bool PlaneDetectionOn() {
        return capture.Inside([] { return ArManager::Instance()->PlaneManager->enabled(); });
    }

    TestHost host;
    CaptureDriver capture{host};
};

TEST_F(FloorSceneTest, WithoutPlanesTheCaptureWaitsInInitWithoutErrors) {
    capture.Frames(300);
    EXPECT_EQ(capture.Capture().state, "Init");
    EXPECT_FALSE(capture.Capture().primaryPlane.has_value());
    EXPECT_FALSE(capture.Capture().aim.has_value());
    EXPECT_TRUE(host.Errors().empty());
}

TEST_F(FloorSceneTest, TheFarthestValidPlaneBecomesTheFloorNotANearerTableTop) {
    // The camera is at the tracking origin: the table is 0.7 m below it, the floor 1.3 m.
    ASSERT_EQ(capture.AddPlanes({CaptureDriver::Plane(1, {0, -0.7f, 1}, 1.0f, 1.0f),
                                 CaptureDriver::Plane(2, {0, -1.3f, 1}, 3.0f, 3.0f)}),
              ORRIN_OK);
    capture.Frames(1);
    const auto plane = capture.Capture().primaryPlane;
    ASSERT_TRUE(plane.has_value()) << capture.CaptureText();
    EXPECT_FLOAT_EQ(static_cast<float>(plane->position.y), -1.3f);
    EXPECT_EQ(capture.Capture().state, "Corners");
}

TEST_F(FloorSceneTest, AFirstPlaneTooCloseWarnsAndAFloorFarEnoughStartsTheCapture) {
    capture.Frames(61);  // the init step drops warnings during its first second
    ASSERT_EQ(capture.AddPlanes({CaptureDriver::Plane(1, {0, -0.5f, 1}, 2.0f, 2.0f)}), ORRIN_OK);
    capture.Frames(1);
    EXPECT_EQ(Warning(), WarningType::SURFACE_TOO_CLOSE);
    EXPECT_FALSE(capture.Capture().primaryPlane.has_value());
    EXPECT_EQ(capture.Capture().state, "Init");

    ASSERT_EQ(capture.AddPlanes({CaptureDriver::Plane(2, {0, -1.2f, 1}, 2.0f, 2.0f)}), ORRIN_OK);
    capture.Frames(1);
    EXPECT_TRUE(capture.Capture().primaryPlane.has_value());
    EXPECT_EQ(capture.Capture().state, "Corners");
}

TEST_F(FloorSceneTest, AHorizontalPlaneTooSmallAndFarAsksTheUserToMove) {
    ASSERT_EQ(capture.AddPlanes({CaptureDriver::Plane(1, {0, -1.2f, 1}, 0.5f, 0.4f)}), ORRIN_OK);
    capture.Frames(1);
    EXPECT_TRUE(capture.Inside([] {
        return testing::StepBehind<ProcessInitManager>(
                   CaptureProcessManager::Instance()->ProcessInitManager)
            .isShowingMoveInCircles();
    }));
    EXPECT_EQ(Warning(), WarningType::NONE);
    EXPECT_FALSE(capture.Capture().primaryPlane.has_value());
}

TEST_F(FloorSceneTest, AVerticalPlaneAloneChangesNothing) {
    ASSERT_EQ(capture.AddPlanes({CaptureDriver::Plane(1, {0, -0.5f, 2}, 2.0f, 2.0f,
                                                      ORRIN_PLANE_ALIGNMENT_VERTICAL)}),
              ORRIN_OK);
    capture.Frames(1);
    EXPECT_EQ(capture.Capture().state, "Init");
    EXPECT_FALSE(capture.Capture().primaryPlane.has_value());
    EXPECT_EQ(Warning(), WarningType::NONE);
    EXPECT_FALSE(capture.Inside([] {
        return testing::StepBehind<ProcessInitManager>(
                   CaptureProcessManager::Instance()->ProcessInitManager)
            .isShowingMoveInCircles();
    }));
}

TEST_F(FloorSceneTest, TheFloorMakesTheAimAndPlaneDetectionStopsThreeSecondsLater) {
    capture.AddFloor();
    EXPECT_EQ(capture.Capture().state, "Corners");
    EXPECT_TRUE(capture.Inside([] {
        const CornerActor* aim = ArManager::Instance()->AimCorner.get();
        return aim != nullptr && aim->gameObject().name() == "AimCorner";
    }));
    capture.AimAtFloor(1.0f, 1.0f);
    EXPECT_TRUE(capture.Capture().aim.has_value()) << capture.CaptureText();

    capture.Frames(170);  // just under 3 s since the floor was found
    EXPECT_TRUE(PlaneDetectionOn());
    capture.Frames(15);
    EXPECT_FALSE(PlaneDetectionOn());

    // The floor is chosen once: a larger plane later changes nothing.
    const std::string before = capture.CaptureText();
    capture.AddPlanes({CaptureDriver::Plane(9, {0, -1.5f, 1}, 5.0f, 5.0f)});
    capture.Frames(1);
    EXPECT_EQ(capture.CaptureText(), before);
}

TEST_F(FloorSceneTest, TheHostsInitProcessDelaysTheAimByTwoSecondsOnAPhone) {
    capture.Inside([] { ArManager::Instance()->CaptureConfig->IsUsingNativeInitProcess = true; });
    capture.AddFloor();
    EXPECT_EQ(capture.Capture().state, "Init");
    capture.Frames(110);
    EXPECT_EQ(capture.Capture().state, "Init");
    capture.Frames(15);
    EXPECT_EQ(capture.Capture().state, "Corners");
}

TEST_F(FloorSceneTest, NoAimWhileTheCameraLooksAboveTheHorizon) {
    capture.AddFloor();
    capture.SetCamera({0, 0, 0}, Quat::Euler(-30.0f, 0.0f, 0.0f));
    capture.Frames(1);
    EXPECT_FALSE(capture.Capture().aim.has_value()) << capture.CaptureText();
    EXPECT_FALSE(
        capture.Inside([] { return ArManager::Instance()->OnAddCornerClick(false, false); }));
    EXPECT_EQ(capture.Capture().corners.size(), 0u);
}

// A closed 2 m square room whose walls are still at their first height.
class HeightSceneTest : public FloorSceneTest {
protected:
    HeightSceneTest() {
        capture.AddFloor();
        for (auto [x, z] : {std::pair{1.0f, 1.0f}, {3.0f, 1.0f}, {3.0f, 3.0f}, {1.0f, 3.0f}}) {
            capture.AddCornerAt(x, z);
        }
        capture.AddCornerAt(1.0f, 1.0f);  // on the first corner: closes the room
        // A fresh data directory: the step follows the aim once its introduction is closed.
        EXPECT_EQ(orrin_press(host.module(), "HeightFirstUseCloseButton"), ORRIN_OK);
    }

    // Looks level at the wall z = 3 from the middle of the room, `height` above the floor.
    void LookAtFarWall(float height) {
        capture.SetCamera({2.0f, CaptureDriver::kFloorY + height, 2.0f}, Quat::identity());
        capture.Frames(1);
    }
    float CurrentHeight() {
        return capture.Inside([] {
            return testing::StepBehind<ProcessSetHeightManager>(
                       CaptureProcessManager::Instance()->ProcessSetHeightManager)
                .currentHeight;
        });
    }
};

TEST_F(HeightSceneTest, AWallAimedTooLowOrTheSkyGivesNoHeight) {
    ASSERT_EQ(capture.Capture().state, "Height");
    // The walls take the smallest height, but a height of 0.5 m or less is none.
    LookAtFarWall(0.3f);
    EXPECT_FLOAT_EQ(CurrentHeight(), 0.0f);
    for (const auto& wall : capture.Capture().walls) {
        EXPECT_NEAR(wall.height, 0.5, 1e-5);
    }

    LookAtFarWall(2.5f);
    EXPECT_NEAR(CurrentHeight(), 2.5f, 1e-5f);
    for (const auto& wall : capture.Capture().walls) {
        EXPECT_NEAR(wall.height, 2.5, 1e-5);
    }

    // Nearly straight up: the walls' height planes reach 10 m, past the 33 m ray only at a
    // steep angle.
    capture.SetCamera({2.0f, 0.0f, 2.0f}, Quat::Euler(-89.0f, 0.0f, 0.0f));
    capture.Frames(1);
    EXPECT_FLOAT_EQ(CurrentHeight(), 0.0f);
    // The walls keep the last height they were raised to.
    for (const auto& wall : capture.Capture().walls) {
        EXPECT_NEAR(wall.height, 2.5, 1e-5);
    }
}

// The host's framework takes the floor plane away while the capture runs, alone or merged into a
// larger plane. The capture goes on from the floor's anchor: at the floor's last pose, or on the
// plane that merged it away, whose updates then move the floor as the floor's own did. A larger
// plane 6 m across is tracked in every case and moves to y = -1.35 right after the removal.
TEST(FloorLossSceneTest, TheCaptureGoesOnAfterTheHostRemovesTheFloorPlane) {
    constexpr float kFloorY = CaptureDriver::kFloorY;
    constexpr float kMovedY = -1.35f;
    struct Case {
        const char* name;
        bool largerAddedBefore;  // else it arrives in the notification that removes the floor
        uint64_t subsumedBy;     // named by the floor's last update; 0: no such update
        float floorY;            // the floor once the larger plane has moved
    };
    const Case cases[] = {
        {"removed alone", true, 0, kFloorY},
        {"merged into a plane tracked before", true, 2, kMovedY},
        {"merged into a plane added with the removal", false, 2, kMovedY},
        {"merged into a plane never reported", true, 99, kFloorY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost host;
        CaptureDriver capture{host};
        capture.OpenArCapture();
        capture.AddFloor();
        orrin_plane larger = CaptureDriver::Plane(2, {0, kFloorY, 0}, 6.0f, 6.0f);
        if (c.largerAddedBefore) {
            ASSERT_EQ(capture.AddPlanes({larger}), ORRIN_OK);
        }
        orrin_plane lastFloor = CaptureDriver::Plane(1, {0, kFloorY, 0}, 4.0f, 4.0f);
        lastFloor.subsumed_by = {0, c.subsumedBy};
        const orrin_trackable_id removed{0, 1};
        ASSERT_EQ(orrin_ar_planes_changed(host.module(), c.largerAddedBefore ? nullptr : &larger,
                                          c.largerAddedBefore ? 0 : 1,
                                          c.subsumedBy != 0 ? &lastFloor : nullptr,
                                          c.subsumedBy != 0 ? 1 : 0, &removed, 1),
                  ORRIN_OK);
        larger.pose.position[1] = kMovedY;
        ASSERT_EQ(capture.UpdatePlanes({larger}), ORRIN_OK);

        capture.AimAtFloor(1.0f, 1.0f);
        const auto aim = capture.Capture().aim;
        ASSERT_TRUE(aim.has_value()) << capture.CaptureText();
        EXPECT_NEAR(aim->position.y, c.floorY, 1e-5);

        for (auto [x, z] : {std::pair{1.0f, 1.0f}, {3.0f, 1.0f}, {3.0f, 3.0f}, {1.0f, 3.0f}}) {
            EXPECT_TRUE(capture.AddCornerAt(x, z)) << x << ", " << z;
        }
        capture.AddCornerAt(1.0f, 1.0f);  // on the first corner: closes the room
        EXPECT_EQ(capture.Capture().state, "Height");
        const auto corners = capture.Capture().corners;
        EXPECT_EQ(corners.size(), 4u);
        for (const auto& corner : corners) {
            EXPECT_NEAR(corner.position.y, c.floorY, 1e-4);
        }

        // Heights are measured from the floor wherever it went.
        ASSERT_EQ(orrin_press(host.module(), "HeightFirstUseCloseButton"), ORRIN_OK);
        capture.SetCamera({2.0f, c.floorY + 2.5f, 2.0f}, Quat::identity());
        capture.Frames(1);
        EXPECT_NEAR(capture.Inside([] {
            return testing::StepBehind<ProcessSetHeightManager>(
                       CaptureProcessManager::Instance()->ProcessSetHeightManager)
                .currentHeight;
        }),
                    2.5f, 1e-4f);
        EXPECT_TRUE(host.Errors().empty());
    }
}

}  // namespace
}  // namespace orrin
