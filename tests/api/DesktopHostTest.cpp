// A desktop host with no AR framework: the module makes its own floor and camera, the mouse
// aims, the add-corner button places corners where the mouse points, the wheel zooms, and the
// room reaches the host as on a device. Only the C interface is used.

#include <gtest/gtest.h>
#include <simdjson.h>

#include <array>
#include <cmath>
#include <string>

#include "capture/ArManager.h"
#include "orrin/orrin.h"
#include "platform/math/Quat.h"
#include "platform/math/Ray.h"
#include "platform/math/Vec3.h"
#include "sim/ScreenProjection.h"
#include "support/CaptureDriver.h"
#include "support/ModuleSnapshot.h"
#include "support/TestHost.h"
#include "support/VectorMatchers.h"

namespace orrin {
namespace {

using platform::Quat;
using platform::Vec3;
using testing::CaptureDriver;
using testing::ModuleSnapshot;
using testing::TestHost;

constexpr double kDesktopCornerTolerance = 0.001;  // metres

class DesktopHostTest : public ::testing::Test {
protected:
    explicit DesktopHostTest(bool developmentBuild = false)
        : host([developmentBuild](orrin_options& options) {
              options.desktop_substitutes = 1;
              options.development_build = developmentBuild ? 1 : 0;
          }),
          driver(host) {}

    // Opens the AR capture with nothing fed, lets the substitutes start it and closes the
    // corner step's introduction.
    void OpenDesktopCapture() {
        driver.OpenArCapture();
        host.Frames(2);
        orrin_press(host.module(), "CornerFirstUseCloseButton");
        host.Frames(1);
    }

    // The AR camera of the frame last run.
    const orrin_render_camera& ArCamera() {
        const orrin_render_list* list = nullptr;
        EXPECT_EQ(orrin_render(host.module(), &list), ORRIN_OK);
        EXPECT_EQ(list->camera_count, 1);
        return list->cameras[0];
    }

    // The mouse onto where the AR camera shows a world point, through the view and projection
    // it draws with.
    void MoveMouseTo(Vec3 world) {
        const auto screen =
            sim::ScreenProjection::ThroughRenderCamera(ArCamera(), {world.x, world.y, world.z});
        ASSERT_TRUE(screen.has_value()) << "in front of the camera";
        ASSERT_EQ(orrin_mouse(host.module(), (*screen)[0], (*screen)[1], 0, 0.0f), ORRIN_OK);
        host.Frames(1);
    }

    // The AR camera's vertical field of view, degrees, read from its projection.
    double FieldOfView() {
        const double cot = ArCamera().projection[5];
        return 2.0 * std::atan(1.0 / cot) * 180.0 / 3.14159265358979323846;
    }

    TestHost host;
    CaptureDriver driver;
};

TEST_F(DesktopHostTest, ARoomCapturedWithTheMouseReachesTheHost) {
    OpenDesktopCapture();
    const testing::CaptureView start = driver.Capture();
    EXPECT_EQ(start.state, "Corners");
    ASSERT_TRUE(start.primaryPlane.has_value());
    EXPECT_NEAR(start.primaryPlane->position.y, 0.0, 1e-6);

    const std::array<Vec3, 4> room{
        {{-0.4f, 0.0f, 1.2f}, {0.4f, 0.0f, 1.2f}, {0.4f, 0.0f, 2.4f}, {-0.4f, 0.0f, 2.4f}}};
    for (size_t i = 0; i < room.size(); ++i) {
        SCOPED_TRACE("corner " + std::to_string(i));
        MoveMouseTo(room[i]);
        const testing::CaptureView aimed = driver.Capture();
        ASSERT_TRUE(aimed.aim.has_value());
        EXPECT_NEAR(aimed.aim->position.x, room[i].x, kDesktopCornerTolerance);
        EXPECT_NEAR(aimed.aim->position.z, room[i].z, kDesktopCornerTolerance);
        ASSERT_EQ(orrin_press(host.module(), "AddCornerButton"), ORRIN_OK);
        host.Frames(10);
    }
    // Next to the first corner (nearer than the closing distance, not too close to add): the
    // room closes.
    MoveMouseTo(room[0] + Vec3{0.1f, 0.0f, 0.0f});
    ASSERT_EQ(orrin_press(host.module(), "AddCornerButton"), ORRIN_OK);
    host.Frames(10);

    const testing::CaptureView closed = driver.Capture();
    EXPECT_EQ(closed.state, "Height");
    ASSERT_EQ(closed.corners.size(), room.size());
    for (size_t i = 0; i < room.size(); ++i) {
        SCOPED_TRACE("corner " + std::to_string(i));
        EXPECT_NEAR(closed.corners[i].position.x, room[i].x, kDesktopCornerTolerance);
        EXPECT_NEAR(closed.corners[i].position.y, 0.0, kDesktopCornerTolerance);
        EXPECT_NEAR(closed.corners[i].position.z, room[i].z, kDesktopCornerTolerance);
    }

    // The host may still move the camera: standing in the room at 2.5 m, looking level at the
    // far wall. The mouse, not the screen's centre, picks the height: 1.5 m up that wall.
    host.Frames(30);
    orrin_press(host.module(), "HeightFirstUseCloseButton");
    host.Frames(30);
    driver.SetCamera({0.0f, 2.5f, 1.8f}, Quat::identity());
    host.Frames(1);
    MoveMouseTo({0.0f, 1.5f, 2.4f});
    host.Frames(10);
    ASSERT_EQ(orrin_press(host.module(), "SetHeightButton"), ORRIN_OK);
    host.Frames(10);
    EXPECT_EQ(driver.Capture().state, "Windoors");
    ASSERT_EQ(orrin_press(host.module(), "ExitButton"), ORRIN_OK);

    const auto rooms = host.CallsTo("closeRoom");
    ASSERT_EQ(rooms.size(), 1u);
    simdjson::dom::parser parser;
    const auto result = parser.parse(rooms[0].args.at(0).string);
    ASSERT_EQ(result.error(), simdjson::SUCCESS);
    EXPECT_EQ(result["ListCorners"].get_array().size(), room.size());
    EXPECT_NEAR(result["RoomHeight"].get_double().value(), 1.5, 1e-3);
    EXPECT_EQ(host.Errors(), std::vector<std::string>{});
}

TEST_F(DesktopHostTest, NothingIsAimedAtAboveTheFloorsHorizon) {
    OpenDesktopCapture();
    MoveMouseTo({0.0f, 0.0f, 1.5f});
    EXPECT_TRUE(driver.Capture().aim.has_value());
    // The top edge of a view looking 45 degrees down with a 60-degree field sees 15 degrees
    // below the horizon: the mouse above the screen then points at the sky.
    ASSERT_EQ(orrin_mouse(host.module(), 540.0f, 1920.0f * 2.0f, 0, 0.0f), ORRIN_OK);
    host.Frames(1);
    EXPECT_FALSE(driver.Capture().aim.has_value());
}

TEST_F(DesktopHostTest, TheStepsCameraRayGoesThroughTheMouse) {
    OpenDesktopCapture();
    const Vec3 target{0.3f, 0.0f, 2.0f};
    MoveMouseTo(target);
    const platform::Ray ray = driver.Inside([] { return ArManager::Instance()->GetCameraRay(); });
    // The ray meets the floor at the point the mouse shows.
    ASSERT_LT(ray.direction.y, 0.0f);
    const Vec3 onFloor = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
    EXPECT_TRUE(testing::Near(onFloor, target, 1e-3f));
}

struct DesktopZoomStep {
    float notches;
    double fieldOfView;
};

TEST_F(DesktopHostTest, TheWheelZoomsTheArCameraWithinItsLimits) {
    OpenDesktopCapture();
    EXPECT_NEAR(FieldOfView(), 60.0, 1e-3);
    // Each step from the last: one degree per notch, between 15 and 90 degrees.
    const DesktopZoomStep steps[] = {{5.0f, 55.0}, {100.0f, 15.0}, {-10.0f, 25.0}, {-200.0f, 90.0}};
    for (const DesktopZoomStep& step : steps) {
        SCOPED_TRACE(step.notches);
        ASSERT_EQ(orrin_mouse(host.module(), 540.0f, 960.0f, 0, step.notches), ORRIN_OK);
        host.Frames(1);
        EXPECT_NEAR(FieldOfView(), step.fieldOfView, 1e-3);
    }
}

TEST(DesktopHostWithoutSubstitutesTest, NoSubstituteExistsAndNoFloorIsChosen) {
    TestHost host;
    CaptureDriver driver(host);
    driver.OpenArCapture();
    host.Frames(2);
    EXPECT_FALSE(ModuleSnapshot::Objects(host.module()).Find("MockFloor").has_value());
    const testing::CaptureView capture = driver.Capture();
    EXPECT_EQ(capture.state, "Init");
    EXPECT_FALSE(capture.primaryPlane.has_value());
}

TEST_F(DesktopHostTest, TheSubstituteFloorIsTheChosenPlane) {
    OpenDesktopCapture();
    const auto floor = ModuleSnapshot::Objects(host.module()).Find("MockFloor");
    ASSERT_TRUE(floor.has_value());
    const testing::CaptureView capture = driver.Capture();
    ASSERT_TRUE(capture.primaryPlane.has_value());
    ASSERT_TRUE(capture.primaryPlane->id.has_value());
}

// A development build on the desktop: the configuration editor is typed into as on a device.
class DesktopDevelopmentHostTest : public DesktopHostTest {
protected:
    DesktopDevelopmentHostTest() : DesktopHostTest(true) {}
};

TEST_F(DesktopDevelopmentHostTest, AValueTypedIntoTheEditorRulesTheDesktopCapture) {
    OpenDesktopCapture();
    MoveMouseTo({0.0f, 0.0f, 1.2f});
    ASSERT_EQ(orrin_press(host.module(), "AddCornerButton"), ORRIN_OK);
    host.Frames(10);

    // Corners nearer than 0.5 m to another are too close from now on.
    ASSERT_EQ(orrin_press(host.module(), "DebugConsoleButton"), ORRIN_OK);
    ASSERT_EQ(orrin_press(host.module(), "ShowConfigEditorButton"), ORRIN_OK);
    host.Frames(1);
    ASSERT_EQ(orrin_set_text(host.module(), "ConfigField.DistanceCornerTooClose", "0.5"), ORRIN_OK);
    ASSERT_EQ(orrin_press(host.module(), "ConfigEditorSaveButton"), ORRIN_OK);
    ASSERT_EQ(orrin_press(host.module(), "DebugConsoleButton"), ORRIN_OK);
    host.Frames(1);

    MoveMouseTo({0.3f, 0.0f, 1.2f});
    orrin_press(host.module(), "AddCornerButton");
    host.Frames(10);
    EXPECT_EQ(driver.Capture().corners.size(), 1u) << "0.3 m from the first corner";

    MoveMouseTo({0.8f, 0.0f, 1.2f});
    ASSERT_EQ(orrin_press(host.module(), "AddCornerButton"), ORRIN_OK);
    host.Frames(10);
    EXPECT_EQ(driver.Capture().corners.size(), 2u) << "0.8 m from the first corner";
}

}  // namespace
}  // namespace orrin
