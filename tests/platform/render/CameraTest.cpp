#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/input/Screen.h"
#include "platform/math/MathTestSupport.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quat.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"
#include "support/VectorMatchers.h"

namespace orrin::platform {
namespace {

using testing::Near;

float Degrees(double radians) {
    return static_cast<float>(radians * 180.0 / 3.14159265358979323846);
}

class CameraTest : public testing::EngineFixture {
protected:
    CameraTest() { Screen::SetSize(800, 600); }

    Camera& MakeCamera(const char* name = "camera", Vec3 position = Vec3::zero(),
                       Quat rotation = Quat::identity()) {
        SceneObject& object = scene().CreateObject(name);
        object.transform().SetPositionAndRotation(position, rotation);
        return object.AddComponent<Camera>();
    }
    // The direction of a ray in the camera's own frame.
    static Vec3 Local(const Camera& camera, const Ray& ray) {
        return Quat::Inverse(camera.transform().rotation()) * ray.direction;
    }
};

TEST_F(CameraTest, DefaultsCoverTheWholeScreen) {
    const Camera& camera = MakeCamera();
    EXPECT_FLOAT_EQ(camera.fieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(camera.nearClipPlane(), 0.1f);
    EXPECT_FLOAT_EQ(camera.farClipPlane(), 1000.0f);
    EXPECT_FALSE(camera.usePhysicalProperties());
    EXPECT_EQ(camera.pixelWidth(), 800);
    EXPECT_EQ(camera.pixelHeight(), 600);
    EXPECT_FLOAT_EQ(camera.aspect(), 4.0f / 3.0f);

    // The rectangle follows the screen, so does the aspect.
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(camera.pixelWidth(), 1080);
    EXPECT_FLOAT_EQ(camera.aspect(), 1080.0f / 1920.0f);
}

TEST_F(CameraTest, ScreenCentreRayIsTheCameraForwardFromTheNearPlane) {
    Camera& camera = MakeCamera("camera", {1, 2, 3}, Quat::Euler(10, 30, 0));
    const Vec3 forward = camera.transform().forward();
    // The callers' centre: integer halves of the screen size.
    const Ray ray = camera.ScreenPointToRay(
        {static_cast<float>(Screen::width() / 2), static_cast<float>(Screen::height() / 2), 0});
    EXPECT_TRUE(Near(ray.direction, forward, 1e-5f));
    EXPECT_TRUE(Near(ray.origin, Vec3{1, 2, 3} + forward * 0.1f, 1e-5f));
    EXPECT_TRUE(Near(camera.ViewportPointToRay({0.5f, 0.5f, 0}).direction, forward, 1e-5f));
}

TEST_F(CameraTest, CornerRaysSpanTheFieldOfViewAtTheAspect) {
    // 60 degrees vertical on an 800 x 600 screen: tan 30 = 0.57735 up and down, 4/3 of that,
    // 0.76980, left and right; the horizontal half angle is atan(0.76980) = 37.59 degrees.
    Camera& camera = MakeCamera("camera", {0, 1, 0}, Quat::Euler(0, 90, 0));
    const float up = std::tan(30.0f * Mathf::kDeg2Rad);
    const float side = up * 4.0f / 3.0f;
    struct Case {
        const char* name;
        Vec3 screen;
        Vec3 local;  // unnormalised direction in the camera's frame
    };
    const Case cases[] = {
        {"lower left", {0, 0, 0}, {-side, -up, 1}},
        {"upper right", {800, 600, 0}, {side, up, 1}},
        {"top centre", {400, 600, 0}, {0, up, 1}},
        {"right centre", {800, 300, 0}, {side, 0, 1}},
        // Whole pixels are used as given, without a half-pixel offset.
        {"one pixel right of centre", {401, 300, 0}, {side / 400.0f, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(
            Near(Local(camera, camera.ScreenPointToRay(c.screen)), c.local.normalized(), 1e-5f));
    }
    EXPECT_NEAR(Vec3::Angle(Vec3::forward(), Local(camera, camera.ScreenPointToRay({0, 0, 0}))),
                Degrees(std::atan(std::sqrt(side * side + up * up))), 1e-3f);
    EXPECT_NEAR(camera.horizontalFieldOfView(), 2.0f * 37.58909f, 1e-3f);
}

TEST_F(CameraTest, ViewportConversionsRoundTrip) {
    Camera& plain = MakeCamera("plain", {1, -2, 3}, Quat::Euler(20, 200, 5));
    Camera& shifted = MakeCamera("shifted", {0, 1, 0}, Quat::Euler(-15, 45, 0));
    shifted.SetLensShift({0.1f, -0.05f});
    shifted.SetPixelRect({100, 50, 400, 500});
    Camera& physical = MakeCamera("physical", {3, 0, -1}, Quat::Euler(0, -30, 0));
    physical.SetUsePhysicalProperties(true);
    physical.SetFocalLength(4.25f);
    physical.SetSensorSize({6.4f, 4.8f});

    const Vec3 points[] = {
        {0.5f, 0.5f, 1.0f},  {0.0f, 0.0f, 10.0f}, {1.0f, 1.0f, 0.5f},
        {0.25f, 0.8f, 3.0f}, {-0.2f, 1.3f, 7.0f},  // outside the picture still converts
    };
    for (const Camera* camera : {&plain, &shifted, &physical}) {
        SCOPED_TRACE(camera->name());
        for (const Vec3& p : points) {
            SCOPED_TRACE(::testing::PrintToString(p));
            const Vec3 world = camera->ViewportToWorldPoint(p);
            EXPECT_TRUE(Near(camera->WorldToViewportPoint(world), p));
            // The world point lies on the ray through the same viewport point, p.z deep.
            const Ray ray = camera->ViewportPointToRay(p);
            const Vec3 toWorld = world - ray.origin;
            EXPECT_TRUE(Near(toWorld.normalized(), ray.direction));
            // Screen and viewport agree.
            const Vec3 screen = camera->ViewportToScreenPoint(p);
            EXPECT_TRUE(Near(camera->WorldToScreenPoint(world), screen, 1e-2f));
            EXPECT_TRUE(Near(camera->ScreenToViewportPoint(screen), p));
            EXPECT_TRUE(Near(camera->ScreenToWorldPoint(screen), world, 1e-3f));
        }
    }
}

TEST_F(CameraTest, ViewportDepthIsAlongForwardNotTheStraightDistance) {
    Camera& camera = MakeCamera("camera", {0, 0, -1});
    // (3, 0, 4) from the camera: 5 m away but 4 m deep.
    const Vec3 p = camera.WorldToViewportPoint({3, 0, 3});
    EXPECT_FLOAT_EQ(p.z, 4.0f);
    // 0.75 across per metre of depth against 4/3 tan 30 = 0.7698 at the edge: just inside.
    EXPECT_NEAR(p.x, 0.5f + 0.5f * 0.75f / (std::tan(30.0f * Mathf::kDeg2Rad) * 4.0f / 3.0f),
                1e-5f);
    EXPECT_LT(camera.WorldToViewportPoint({0, 0, -3}).z, 0.0f);  // behind

    // In the camera's own plane there is no projection, but no non-number either.
    const Vec3 beside = camera.WorldToViewportPoint({1, 0, -1});
    EXPECT_TRUE(std::isfinite(beside.x) && std::isfinite(beside.y));
    EXPECT_GT(beside.x, 1.0f);
    EXPECT_EQ(beside.z, 0.0f);
}

TEST_F(CameraTest, PixelRectPlacesTheViewportOnTheScreen) {
    Screen::SetSize(2400, 1080);
    Camera& camera = MakeCamera();
    // Full height, 4:3, centred: (480, 0, 1440, 1080).
    camera.SetPixelRect({480, 0, 1440, 1080});
    EXPECT_EQ(camera.pixelWidth(), 1440);
    EXPECT_FLOAT_EQ(camera.aspect(), 4.0f / 3.0f);
    EXPECT_TRUE(Near(camera.ScreenPointToRay({1200, 540, 0}).direction, Vec3::forward(), 1e-6f));
    EXPECT_TRUE(Near(camera.ScreenToViewportPoint({480, 0, 2}), {0, 0, 2}, 1e-6f));
    EXPECT_TRUE(Near(camera.ScreenToViewportPoint({0, 1080, 0}), {-1.0f / 3.0f, 1, 0}, 1e-6f));

    // Larger than the screen: full width, 4:3 height, reaching past the top and bottom.
    camera.SetPixelRect({0, 0, 2400, 1800});
    EXPECT_EQ(camera.pixelHeight(), 1800);
    EXPECT_FLOAT_EQ(camera.aspect(), 4.0f / 3.0f);
    EXPECT_TRUE(Near(camera.ScreenToViewportPoint({1200, 900, 0}), {0.5f, 0.5f, 0}, 1e-6f));

    // An explicit aspect wins over the rectangle until reset.
    camera.SetAspect(2.0f);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.aspect(), 4.0f / 3.0f);

    // An empty viewport: aspect 1 and every screen point reads as its centre.
    camera.SetPixelRect({0, 0, 0, 0});
    EXPECT_FLOAT_EQ(camera.aspect(), 1.0f);
    EXPECT_TRUE(Near(camera.ScreenPointToRay({10, 20, 0}).direction, Vec3::forward(), 1e-6f));
    EXPECT_TRUE(bridge.errors.empty());
}

TEST_F(CameraTest, PhysicalCameraTakesItsFieldOfViewFromTheLens) {
    // 4.25 mm focal length on a 6.4 x 4.8 mm sensor: 2 atan(4.8 / 8.5) = 58.91 degrees vertical,
    // 2 atan(6.4 / 8.5) = 73.96 degrees horizontal.
    const float vertical = 2.0f * Degrees(std::atan(4.8 / 8.5));
    const float horizontal = 2.0f * Degrees(std::atan(6.4 / 8.5));
    EXPECT_NEAR(vertical, 58.91f, 0.01f);
    EXPECT_NEAR(Camera::FocalLengthToFieldOfView(4.25f, 4.8f), vertical, 1e-4f);
    EXPECT_NEAR(Camera::FieldOfViewToFocalLength(vertical, 4.8f), 4.25f, 1e-5f);
    EXPECT_EQ(Camera::FocalLengthToFieldOfView(0.0f, 4.8f), 0.0f);
    EXPECT_EQ(Camera::FieldOfViewToFocalLength(180.0f, 4.8f), 0.0f);

    // A 2:1 screen against the 4:3 sensor: the sensor is stretched over the viewport.
    Screen::SetSize(1000, 500);
    Camera& camera = MakeCamera();
    camera.SetFocalLength(4.25f);
    camera.SetSensorSize({6.4f, 4.8f});
    EXPECT_FLOAT_EQ(camera.fieldOfView(), 60.0f);  // the lens waits until the model is on
    camera.SetUsePhysicalProperties(true);
    EXPECT_NEAR(camera.fieldOfView(), vertical, 1e-4f);
    EXPECT_NEAR(camera.horizontalFieldOfView(), horizontal, 1e-4f);
    // The edges of the picture are at the lens' angles whatever the screen's aspect.
    EXPECT_NEAR(Vec3::Angle(Vec3::forward(), camera.ScreenPointToRay({1000, 250, 0}).direction),
                horizontal / 2.0f, 1e-3f);
    EXPECT_NEAR(Vec3::Angle(Vec3::forward(), camera.ScreenPointToRay({500, 500, 0}).direction),
                vertical / 2.0f, 1e-3f);

    // Setting the angle refocuses the lens: 60 degrees on 4.8 mm is 4.8 / (2 tan 30) = 4.157 mm.
    camera.SetFieldOfView(60.0f);
    EXPECT_NEAR(camera.focalLength(), 4.8f / (2.0f * std::tan(30.0f * Mathf::kDeg2Rad)), 1e-5f);
    EXPECT_NEAR(camera.fieldOfView(), 60.0f, 1e-4f);
    // Leaving the physical model keeps the angle the lens gave.
    camera.SetFocalLength(4.25f);
    camera.SetUsePhysicalProperties(false);
    EXPECT_NEAR(camera.fieldOfView(), vertical, 1e-4f);
}

TEST_F(CameraTest, CopyFromCopiesEverySettingAndThePose) {
    Screen::SetSize(1000, 500);
    Camera& source = MakeCamera("source", {1, 2, 3}, Quat::Euler(5, 40, 0));
    source.SetFieldOfView(45.0f);
    source.SetAspect(2.5f);
    source.SetFarClipPlane(50.0f);
    source.SetNearClipPlane(0.3f);
    source.SetRect({0.1f, 0.2f, 0.5f, 0.6f});
    source.SetFocalLength(30.0f);
    source.SetSensorSize({20.0f, 10.0f});
    source.SetLensShift({0.1f, -0.05f});
    source.SetUsePhysicalProperties(true);

    Camera& copy = MakeCamera("copy", {-7, 0, 0});
    copy.CopyFrom(source);
    EXPECT_FLOAT_EQ(copy.fieldOfView(), source.fieldOfView());
    EXPECT_TRUE(copy.hasExplicitAspect());
    EXPECT_FLOAT_EQ(copy.aspect(), 2.5f);
    EXPECT_FLOAT_EQ(copy.nearClipPlane(), 0.3f);
    EXPECT_FLOAT_EQ(copy.farClipPlane(), 50.0f);
    EXPECT_FLOAT_EQ(copy.rect().x, 0.1f);
    EXPECT_FLOAT_EQ(copy.rect().y, 0.2f);
    EXPECT_FLOAT_EQ(copy.rect().width, 0.5f);
    EXPECT_FLOAT_EQ(copy.rect().height, 0.6f);
    EXPECT_TRUE(copy.usePhysicalProperties());
    EXPECT_FLOAT_EQ(copy.focalLength(), 30.0f);
    EXPECT_EQ(copy.sensorSize(), (Vec2{20.0f, 10.0f}));
    EXPECT_EQ(copy.lensShift(), (Vec2{0.1f, -0.05f}));
    EXPECT_TRUE(Near(copy.transform().position(), {1, 2, 3}, 1e-5f));
    EXPECT_EQ(copy.transform().rotation(), source.transform().rotation());
    EXPECT_TRUE(test::MatricesNear(copy.projectionMatrix(), source.projectionMatrix()));
    EXPECT_TRUE(test::MatricesNear(copy.worldToCameraMatrix(), source.worldToCameraMatrix()));

    // The copy keeps its pose when the source moves on.
    source.transform().SetPosition({9, 9, 9});
    EXPECT_TRUE(Near(copy.transform().position(), {1, 2, 3}, 1e-5f));
    // The non-physical angle is copied too, and shows once the model is off on both.
    source.SetUsePhysicalProperties(false);
    source.SetFieldOfView(33.0f);
    source.ResetAspect();
    copy.CopyFrom(source);
    EXPECT_FALSE(copy.usePhysicalProperties());
    EXPECT_FALSE(copy.hasExplicitAspect());
    EXPECT_FLOAT_EQ(copy.fieldOfView(), 33.0f);
}

TEST_F(CameraTest, IntrinsicsSetTheFieldOfViewAndTheLensShift) {
    Camera& camera = MakeCamera();
    // fy 500 on a 480 pixel high image: 2 atan(480 / 1000) = 51.28 degrees.
    ASSERT_TRUE(camera.SetFromIntrinsics(500, 500, 320, 240, 640, 480));
    EXPECT_NEAR(camera.fieldOfView(), 2.0f * Degrees(std::atan(0.48)), 1e-4f);
    EXPECT_NEAR(camera.fieldOfView(), 51.28f, 0.01f);
    EXPECT_EQ(camera.lensShift(), Vec2::zero());
    EXPECT_TRUE(test::MatricesNear(
        camera.projectionMatrix(),
        Matrix4x4::Perspective(camera.fieldOfView(), camera.aspect(), 0.1f, 1000.0f)));

    // A principal point right of and above the centre (rows count from the top): the forward
    // axis lands at (340 / 640, 1 - 230 / 480) of the picture.
    ASSERT_TRUE(camera.SetFromIntrinsics(500, 500, 340, 230, 640, 480));
    EXPECT_EQ(camera.lensShift(), (Vec2{0.03125f, 0.5f - 230.0f / 480.0f}));
    const Vec3 axis = camera.WorldToViewportPoint({0, 0, 5});
    EXPECT_TRUE(Near(axis, {340.0f / 640.0f, 1.0f - 230.0f / 480.0f, 5}, 1e-6f));
    EXPECT_TRUE(Near(camera.ViewportPointToRay(axis).direction, Vec3::forward(), 1e-6f));
    // The off-centre projection agrees with the conversions.
    const Matrix4x4 clip = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const Vec3 ndc = clip.MultiplyPoint({0, 0, 5});
    EXPECT_NEAR((ndc.x + 1.0f) / 2.0f, axis.x, 1e-6f);
    EXPECT_NEAR((ndc.y + 1.0f) / 2.0f, axis.y, 1e-6f);

    struct Bad {
        const char* name;
        float fx, fy, cx, cy;
        int32_t width, height;
    };
    const Bad bad[] = {
        {"no fy", 500, 0, 320, 240, 640, 480},
        {"negative fx", -1, 500, 320, 240, 640, 480},
        {"no width", 500, 500, 320, 240, 0, 480},
        {"principal point not a number", 500, 500, std::numeric_limits<float>::quiet_NaN(), 240,
         640, 480},
    };
    const float before = camera.fieldOfView();
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        bridge.errors.clear();
        EXPECT_FALSE(camera.SetFromIntrinsics(b.fx, b.fy, b.cx, b.cy, b.width, b.height));
        EXPECT_EQ(bridge.errors.size(), 1u);
        EXPECT_FLOAT_EQ(camera.fieldOfView(), before);
        EXPECT_EQ(camera.lensShift(), (Vec2{0.03125f, 0.5f - 230.0f / 480.0f}));
    }
}

TEST_F(CameraTest, MatricesMapTheFrustumToClipSpace) {
    Camera& camera = MakeCamera("camera", {2, 1, -3}, Quat::Euler(0, 30, 0));
    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Transform& pose = camera.transform();
    EXPECT_TRUE(Near(view.MultiplyPoint3x4(pose.position()), Vec3::zero(), 1e-5f));
    EXPECT_TRUE(
        Near(view.MultiplyPoint3x4(pose.position() + pose.forward()), Vec3::forward(), 1e-5f));
    EXPECT_TRUE(test::MatricesNear(view * camera.cameraToWorldMatrix(), Matrix4x4::identity()));
    EXPECT_TRUE(test::MatricesNear(camera.projectionMatrix(),
                                   Matrix4x4::Perspective(60.0f, 4.0f / 3.0f, 0.1f, 1000.0f)));

    // Near plane centre to z = -1, far plane to +1, the top of the picture to y = 1.
    const Matrix4x4 clip = camera.projectionMatrix() * view;
    EXPECT_NEAR(clip.MultiplyPoint(pose.position() + pose.forward() * 0.1f).z, -1.0f, 1e-4f);
    EXPECT_NEAR(clip.MultiplyPoint(pose.position() + pose.forward() * 1000.0f).z, 1.0f, 1e-4f);
    const Vec3 top = camera.ViewportToWorldPoint({0.5f, 1.0f, 10.0f});
    EXPECT_NEAR(clip.MultiplyPoint(top).y, 1.0f, 1e-5f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& other = MakeCamera("other");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera("first");
    first.gameObject().SetTag("MainCamera");
    Camera& second = MakeCamera("second");
    second.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &first);

    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    other.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &other);
    other.gameObject().Destroy();
    EXPECT_EQ(Camera::main(), nullptr);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &first);
    Frame();
    EXPECT_EQ(Camera::main(), &first);
}

TEST_F(CameraTest, BadSettingsAreRefusedOrClamped) {
    Camera& camera = MakeCamera();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        void (*apply)(Camera&, float);
        float value;
    };
    const Case refused[] = {
        {"field of view not a number", [](Camera& c, float v) { c.SetFieldOfView(v); }, nan},
        {"negative aspect", [](Camera& c, float v) { c.SetAspect(v); }, -1.0f},
        {"near beyond far", [](Camera& c, float v) { c.SetNearClipPlane(v); }, 2000.0f},
        {"near zero", [](Camera& c, float v) { c.SetNearClipPlane(v); }, 0.0f},
        {"far before near", [](Camera& c, float v) { c.SetFarClipPlane(v); }, 0.05f},
        {"no focal length", [](Camera& c, float v) { c.SetFocalLength(v); }, 0.0f},
        {"flat sensor",
         [](Camera& c, float v) {
             c.SetSensorSize({v, 0});
         },
         5.0f},
        {"lens shift not a number",
         [](Camera& c, float v) {
             c.SetLensShift({v, 0});
         },
         nan},
        {"negative width",
         [](Camera& c, float v) {
             c.SetPixelRect({0, 0, v, 10});
         },
         -5.0f},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        bridge.errors.clear();
        c.apply(camera, c.value);
        EXPECT_EQ(bridge.errors.size(), 1u);
    }
    EXPECT_FLOAT_EQ(camera.fieldOfView(), 60.0f);
    EXPECT_FALSE(camera.hasExplicitAspect());
    EXPECT_FLOAT_EQ(camera.nearClipPlane(), 0.1f);
    EXPECT_FLOAT_EQ(camera.farClipPlane(), 1000.0f);
    EXPECT_FLOAT_EQ(camera.focalLength(), Camera::kDefaultFocalLength);
    EXPECT_EQ(camera.sensorSize(), Camera::kDefaultSensorSize);
    EXPECT_EQ(camera.lensShift(), Vec2::zero());
    EXPECT_EQ(camera.pixelWidth(), 800);

    // Angles past the ends are clamped, as a field-of-view control stepping down would need.
    bridge.errors.clear();
    camera.SetFieldOfView(-3.0f);
    EXPECT_FLOAT_EQ(camera.fieldOfView(), Camera::kMinFieldOfView);
    camera.SetFieldOfView(200.0f);
    EXPECT_FLOAT_EQ(camera.fieldOfView(), Camera::kMaxFieldOfView);
    EXPECT_TRUE(bridge.errors.empty());
    EXPECT_TRUE(std::isfinite(camera.ScreenPointToRay({0, 0, 0}).direction.x));
}

}  // namespace
}  // namespace orrin::platform
