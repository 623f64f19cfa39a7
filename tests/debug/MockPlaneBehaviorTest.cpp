// The desktop floor: the plane it reports, its normal line in development builds, and what its
// removal leaves of the capture.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "api/Module.h"
#include "ar/ArTypes.h"
#include "debug/MockPlaneBehavior.h"
#include "orrin/orrin.h"
#include "platform/math/Quat.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "support/CaptureDriver.h"
#include "support/EngineFixture.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

using platform::Quat;
using platform::Vec2;
using platform::Vec3;
using testing::CaptureDriver;
using testing::TestHost;

class MockPlaneDataTest : public testing::EngineFixture {};

struct MockPlaneTurnCase {
    const char* name;
    Vec3 euler;
    ar::PlaneAlignment alignment;
};

TEST_F(MockPlaneDataTest, ThePlaneIsTheObjectsPoseWithTheSizeAsBoundaryAndAnAlignmentFromItsUp) {
    const MockPlaneTurnCase cases[] = {
        {"level, facing up", {0.0f, 30.0f, 0.0f}, ar::PlaneAlignment::HorizontalUp},
        {"level, facing down", {180.0f, 0.0f, 0.0f}, ar::PlaneAlignment::HorizontalDown},
        {"upright", {90.0f, 0.0f, 0.0f}, ar::PlaneAlignment::Vertical},
        {"tilted", {30.0f, 0.0f, 0.0f}, ar::PlaneAlignment::NotAxisAligned},
    };
    for (const MockPlaneTurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SceneObject& object = scene().CreateObject("MockPlane");
        object.transform().SetLocalPosition({1.0f, -0.5f, 2.0f});
        object.transform().SetLocalEulerAngles(c.euler);
        auto& plane = object.AddComponent<MockPlaneBehavior>();
        plane.Size = {4.0f, 2.0f};
        plane.Classification = ar::PlaneClassification::Table;
        Frame();  // it starts, and gets its id

        const ar::PlaneData data = plane.ToPlaneData();
        EXPECT_FALSE(data.id.IsNone());
        EXPECT_EQ(data.pose.position, Vec3(1.0f, -0.5f, 2.0f));
        EXPECT_EQ(data.pose.rotation, object.transform().rotation());
        EXPECT_EQ(data.size, Vec2(4.0f, 2.0f));
        EXPECT_EQ(data.alignment, c.alignment);
        EXPECT_EQ(data.classification, ar::PlaneClassification::Table);
        const std::vector<Vec2> rectangle{
            {-2.0f, -1.0f}, {-2.0f, 1.0f}, {2.0f, 1.0f}, {2.0f, -1.0f}};
        EXPECT_EQ(data.boundary, rectangle);
        object.Destroy();
    }
}

TEST_F(MockPlaneDataTest, EachStandInHasAnIdOfItsOwn) {
    auto& first = scene().CreateObject("A").AddComponent<MockPlaneBehavior>();
    auto& second = scene().CreateObject("B").AddComponent<MockPlaneBehavior>();
    Frame();
    EXPECT_FALSE(first.trackableId() == second.trackableId());
}

class MockFloorSceneTest : public ::testing::Test {
protected:
    explicit MockFloorSceneTest(bool developmentBuild = false)
        : host([developmentBuild](orrin_options& options) {
              options.desktop_substitutes = 1;
              options.development_build = developmentBuild ? 1 : 0;
          }),
          driver(host) {
        driver.OpenArCapture();
        host.Frames(2);
    }

    // The red lines of the frame last run.
    std::vector<std::vector<Vec3>> RedLines() {
        const orrin_render_list* list = nullptr;
        EXPECT_EQ(orrin_render(host.module(), &list), ORRIN_OK);
        std::vector<std::vector<Vec3>> lines;
        for (int i = 0; i < list->line_count; ++i) {
            const orrin_render_line& line = list->lines[i];
            const float* color = line.start_color;
            if (color[0] == 1.0f && color[1] == 0.0f && color[2] == 0.0f) {
                std::vector<Vec3>& points = lines.emplace_back();
                for (int p = 0; p < line.point_count; ++p) {
                    points.emplace_back(line.points[3 * p], line.points[3 * p + 1],
                                        line.points[3 * p + 2]);
                }
            }
        }
        return lines;
    }

    TestHost host;
    CaptureDriver driver;
};

class MockFloorDevelopmentSceneTest : public MockFloorSceneTest {
protected:
    MockFloorDevelopmentSceneTest() : MockFloorSceneTest(true) {}
};

TEST_F(MockFloorDevelopmentSceneTest, ADevelopmentBuildDrawsTheFloorsNormalInRed) {
    const std::vector<std::vector<Vec3>> lines = RedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (std::vector<Vec3>{Vec3::zero(), Vec3::up()}));
}

TEST_F(MockFloorSceneTest, AReleaseBuildDrawsNoNormal) {
    EXPECT_TRUE(RedLines().empty());
}

TEST_F(MockFloorSceneTest, RemovingTheFloorLeavesTheCaptureOnItsLastPose) {
    orrin_press(host.module(), "CornerFirstUseCloseButton");
    ASSERT_EQ(orrin_mouse(host.module(), 540.0f, 960.0f, 0, 0.0f), ORRIN_OK);
    host.Frames(1);
    ASSERT_TRUE(driver.Capture().primaryPlane->id.has_value());

    driver.Inside([] { platform::Player::Current().FindObject("MockFloor")->Destroy(); });
    host.Frames(1);
    const testing::CaptureView capture = driver.Capture();
    ASSERT_TRUE(capture.primaryPlane.has_value());
    EXPECT_FALSE(capture.primaryPlane->id.has_value());
    EXPECT_EQ(capture.state, "Corners");
    // The plane and its collider went with it: the mouse meets nothing to aim at.
    EXPECT_FALSE(capture.aim.has_value());
    EXPECT_EQ(host.Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace orrin
