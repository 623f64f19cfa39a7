// The AR camera and a recogniser that works on the CPU image must agree on where a world point
// shows: the image covers the screen (scaled by max(W / w, H / h) about its centre, cropped),
// and a point projects into the image through the intrinsics.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/input/Screen.h"
#include "platform/math/Pose.h"
#include "platform/math/Quat.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace orrin::platform {
namespace {

struct MappingCase {
    const char* name;
    int32_t screenWidth, screenHeight;
    float fx, fy, cx, cy;
    int32_t imageWidth, imageHeight;
};

// Where the image's projection of `world` lands on the screen, in screen pixels from the
// lower-left corner, computed in double precision from the intrinsics alone.
Vec3 ScreenPointOfImageProjection(const MappingCase& c, const Pose& camera, Vec3 world) {
    const Vec3 p = Quat::Inverse(camera.rotation) * (world - camera.position);
    const double u = c.cx + c.fx * static_cast<double>(p.x) / p.z;
    const double v = c.cy - c.fy * static_cast<double>(p.y) / p.z;
    const double w = c.imageWidth, h = c.imageHeight;
    const double width = c.screenWidth, height = c.screenHeight;
    const double s = std::max(width / w, height / h);
    const double x = width / 2 + (u - w / 2) * s;
    const double yTop = height / 2 + (v - h / 2) * s;
    return {static_cast<float>(x), static_cast<float>(height - yTop), p.z};
}

class CameraScreenMappingTest : public testing::EngineFixture {
protected:
    Camera& MakeCamera(const Pose& pose) {
        SceneObject& object = scene().CreateObject("camera");
        object.transform().SetPositionAndRotation(pose.position, pose.rotation);
        return object.AddComponent<Camera>();
    }
    // Every point must land where the image has it, and the ray through that screen point must
    // pass through the point.
    static void ExpectAgreement(const Camera& camera, const MappingCase& c, const Pose& pose) {
        const Vec3 points[] = {{0.0f, 0.0f, 3.0f},   {1.0f, 0.5f, 4.0f},  {-0.7f, -1.1f, 2.5f},
                               {1.5f, -0.9f, 5.0f},  {-2.0f, 1.8f, 6.0f}, {0.2f, 2.4f, 3.5f},
                               {-1.3f, 0.05f, 1.5f}, {2.5f, 2.5f, 8.0f}};
        for (const Vec3& local : points) {
            const Vec3 world = pose.position + pose.rotation * local;
            const Vec3 expected = ScreenPointOfImageProjection(c, pose, world);
            const Vec3 screen = camera.WorldToScreenPoint(world);
            EXPECT_NEAR(screen.x, expected.x, 0.02f) << local.x << "," << local.y;
            EXPECT_NEAR(screen.y, expected.y, 0.02f) << local.x << "," << local.y;

            const Ray ray = camera.ScreenPointToRay({expected.x, expected.y, 0.0f});
            const Vec3 toPoint = world - ray.origin;
            const Vec3 miss = toPoint - ray.direction * Vec3::Dot(toPoint, ray.direction);
            EXPECT_LT(miss.magnitude(), 1e-4f * toPoint.magnitude()) << local.x << "," << local.y;
        }
    }
};

const MappingCase kMappingCases[] = {
    // Portrait phone, 4:3 image held upright: wider than the screen, cut at the sides.
    {"portrait, image wider", 1080, 1920, 1450.0f, 1450.0f, 720.0f, 960.0f, 1440, 1920},
    // Portrait, an image narrower than the screen: cut at the top and bottom.
    {"portrait, image narrower", 1080, 1920, 900.0f, 900.0f, 360.0f, 960.0f, 720, 1920},
    // Landscape 16:9 screen with a 4:3 image: narrower, cut at the top and bottom.
    {"landscape, image narrower", 1920, 1080, 1450.0f, 1450.0f, 960.0f, 720.0f, 1920, 1440},
    // Landscape 5:4 screen with a 16:9 image: wider, cut at the sides.
    {"landscape, image wider", 1280, 1024, 1000.0f, 1000.0f, 960.0f, 540.0f, 1920, 1080},
    {"same shape", 1080, 1440, 1200.0f, 1200.0f, 720.0f, 960.0f, 1440, 1920},
    // A principal point off the centre and pixels that are not square.
    {"off-centre, portrait", 1080, 1920, 1440.0f, 1470.0f, 690.0f, 1004.0f, 1440, 1920},
    {"off-centre, landscape", 1920, 1080, 1460.0f, 1430.0f, 1001.0f, 701.0f, 1920, 1440},
};

TEST_F(CameraScreenMappingTest, AWorldPointLandsWhereTheImageShowsIt) {
    const Pose pose{{0.4f, 1.3f, -2.0f}, Quat::Euler(20.0f, 35.0f, 0.0f)};
    for (const MappingCase& c : kMappingCases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(c.screenWidth, c.screenHeight);
        Camera& camera = MakeCamera(pose);
        ASSERT_TRUE(camera.SetFromIntrinsics(c.fx, c.fy, c.cx, c.cy, c.imageWidth, c.imageHeight));
        ExpectAgreement(camera, c, pose);
        // The optical axis lands where the principal point does.
        const Vec3 axis =
            camera.WorldToScreenPoint(pose.position + pose.rotation * Vec3::forward());
        const Vec3 principal =
            ScreenPointOfImageProjection(c, pose, pose.position + pose.rotation * Vec3::forward());
        EXPECT_NEAR(axis.x, principal.x, 0.02f);
        EXPECT_NEAR(axis.y, principal.y, 0.02f);
    }
}

TEST_F(CameraScreenMappingTest, TheMappingFollowsTheScreenWithoutNewIntrinsics) {
    const Pose pose{{0.0f, 0.0f, 0.0f}, Quat::Euler(-10.0f, 200.0f, 0.0f)};
    const MappingCase first = kMappingCases[5];
    Screen::SetSize(first.screenWidth, first.screenHeight);
    Camera& camera = MakeCamera(pose);
    ASSERT_TRUE(camera.SetFromIntrinsics(first.fx, first.fy, first.cx, first.cy, first.imageWidth,
                                         first.imageHeight));
    // The same intrinsics on other screens: a split-screen window, then a tablet.
    for (const auto& [width, height] : {std::pair{1080, 1200}, std::pair{1600, 2560}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Screen::SetSize(width, height);
        MappingCase now = first;
        now.screenWidth = width;
        now.screenHeight = height;
        ExpectAgreement(camera, now, pose);
    }
}

TEST_F(CameraScreenMappingTest, ALensSetByHandStopsFollowingTheIntrinsics) {
    Screen::SetSize(1080, 1920);
    Camera& camera = MakeCamera({});
    ASSERT_TRUE(camera.SetFromIntrinsics(900.0f, 900.0f, 360.0f, 960.0f, 720, 1920));
    EXPECT_TRUE(camera.followsIntrinsics());
    // 1920 / 1.5 = 1280 image rows are seen: 2 atan(640 / 900).
    EXPECT_NEAR(camera.fieldOfView(), 2.0 * std::atan(640.0 / 900.0) * 180.0 / 3.14159265358979,
                1e-3);
    camera.SetFieldOfView(50.0f);
    EXPECT_FALSE(camera.followsIntrinsics());
    Screen::SetSize(1920, 1080);
    EXPECT_FLOAT_EQ(camera.fieldOfView(), 50.0f);
    // The copy of a following camera follows too.
    Camera& source = MakeCamera({});
    ASSERT_TRUE(source.SetFromIntrinsics(900.0f, 900.0f, 360.0f, 960.0f, 720, 1920));
    camera.CopyFrom(source);
    EXPECT_TRUE(camera.followsIntrinsics());
    EXPECT_FLOAT_EQ(camera.fieldOfView(), source.fieldOfView());
}

}  // namespace
}  // namespace orrin::platform
