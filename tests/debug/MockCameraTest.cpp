// The desktop camera: the wheel's zoom within its limits, the ray it aims along, and what the
// aim meets on the plane layer.

#include <gtest/gtest.h>

#include <optional>

#include "bridge/CaptureLayers.h"
#include "debug/MockCamera.h"
#include "platform/input/Input.h"
#include "platform/math/Quat.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"
#include "support/VectorMatchers.h"

namespace orrin {
namespace {

using platform::Input;
using platform::Pose;
using platform::Quat;
using platform::Vec2;
using platform::Vec3;

class MockCameraTest : public testing::EngineFixture {
protected:
    MockCameraTest() {
        CaptureLayers::Register(player);
        platform::SceneObject& object = scene().CreateObject("AR Camera");
        object.transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
        object.transform().SetLocalRotation(Quat::Euler(45.0f, 0.0f, 0.0f));
        camera = &object.AddComponent<platform::Camera>();
        mock = &object.AddComponent<MockCamera>();
    }

    // A floor slab 20 m across with its top face at y = 0, on `layer`.
    void AddFloorSlab(int layer) {
        platform::SceneObject& slab = scene().CreateObject("Slab");
        slab.SetLayer(layer);
        slab.transform().SetLocalPosition({0.0f, -0.05f, 0.0f});
        slab.AddComponent<platform::BoxCollider>().SetSize({20.0f, 0.1f, 20.0f});
    }

    // The screen point where the camera sees a world point.
    Vec2 ScreenOf(Vec3 world) const {
        const Vec3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    platform::Camera* camera = nullptr;
    MockCamera* mock = nullptr;
};

struct MockZoomCase {
    const char* name;
    float startFov;
    float notches;
    float expectedFov;
};

TEST_F(MockCameraTest, TheWheelZoomsOneDegreePerNotchWithinTheLimits) {
    const MockZoomCase cases[] = {
        {"away from the user narrows", 60.0f, 5.0f, 55.0f},
        {"towards the user widens", 60.0f, -2.5f, 62.5f},
        {"stops at the narrowest", 20.0f, 40.0f, 15.0f},
        {"stops at the widest", 85.0f, -40.0f, 90.0f},
        {"no turn leaves the lens", 60.0f, 0.0f, 60.0f},
    };
    for (const MockZoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        camera->SetFieldOfView(c.startFov);
        ASSERT_TRUE(Input::FeedMouse({540.0f, 960.0f}, 0, {0.0f, c.notches}));
        Frame();
        EXPECT_NEAR(camera->fieldOfView(), c.expectedFov, 1e-4f);
    }
}

TEST_F(MockCameraTest, ALensFollowingIntrinsicsKeepsFollowingThemUntilTheWheelTurns) {
    ASSERT_TRUE(camera->SetFromIntrinsics(1400.0f, 1400.0f, 960.0f, 720.0f, 1920, 1440));
    ASSERT_TRUE(Input::FeedMouse({540.0f, 960.0f}, 0));
    Frame();
    EXPECT_TRUE(camera->followsIntrinsics());

    const float before = camera->fieldOfView();
    ASSERT_TRUE(Input::FeedMouse({540.0f, 960.0f}, 0, {0.0f, 1.0f}));
    Frame();
    EXPECT_FALSE(camera->followsIntrinsics());
    EXPECT_NEAR(camera->fieldOfView(), before - 1.0f, 1e-3f);
}

TEST_F(MockCameraTest, TheRayGoesThroughTheMouseOrTheViewCentreAsAFirstPersonCamera) {
    const Vec2 mouse{200.0f, 300.0f};
    ASSERT_TRUE(Input::FeedMouse(mouse, 0));
    const platform::Ray throughMouse = camera->ScreenPointToRay({mouse.x, mouse.y, 0.0f});
    EXPECT_TRUE(testing::Near(mock->GetCameraRay().direction, throughMouse.direction, 1e-5f));
    EXPECT_EQ(mock->AimScreenPoint(), mouse);

    mock->IsFpsCamera = true;
    const Vec3 forward = camera->transform().rotation() * Vec3::forward();
    EXPECT_TRUE(testing::Near(mock->GetCameraRay().direction, forward, 1e-5f));
    EXPECT_EQ(mock->AimScreenPoint(), Vec2(540.0f, 960.0f));
}

TEST_F(MockCameraTest, TheAimIsTheHitOnThePlaneLayerWithNoTurnOrTheIdentityPose) {
    AddFloorSlab(CaptureLayers::kArPlane);
    const Vec3 target{0.5f, 0.0f, 2.0f};
    const Vec2 screen = ScreenOf(target);
    const std::optional<Pose> hit = mock->TryGetAimAtScreenPoint({screen.x, screen.y, 0.0f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_TRUE(testing::Near(hit->position, target, 1e-4f));
    EXPECT_EQ(hit->rotation, Quat::identity());
    EXPECT_EQ(mock->GetCurrentCameraAimAtScreenPoint({screen.x, screen.y, 0.0f}).position,
              hit->position);

    // Above the horizon the ray meets nothing.
    const Vec2 sky = ScreenOf({0.0f, 3.0f, 5.0f});
    EXPECT_FALSE(mock->TryGetAimAtScreenPoint({sky.x, sky.y, 0.0f}).has_value());
    EXPECT_EQ(mock->GetCurrentCameraAimAtScreenPoint({sky.x, sky.y, 0.0f}), Pose::identity());
}

TEST_F(MockCameraTest, CollidersOffThePlaneLayerOrBeyondTheReachAreNotAimedAt) {
    AddFloorSlab(CaptureLayers::kWallHeightPlane);
    const Vec2 screen = ScreenOf({0.0f, 0.0f, 2.0f});
    EXPECT_FALSE(mock->TryGetAimAtScreenPoint({screen.x, screen.y, 0.0f}).has_value());

    // A plane-layer slab straight ahead, just past the reach.
    platform::SceneObject& far = scene().CreateObject("Far");
    far.SetLayer(CaptureLayers::kArPlane);
    far.transform().SetLocalPosition(camera->transform().position() +
                                     camera->transform().rotation() * Vec3::forward() *
                                         (MockCamera::kAimDistance + 1.0f));
    far.transform().SetLocalRotation(camera->transform().rotation());
    far.AddComponent<platform::BoxCollider>().SetSize({10.0f, 10.0f, 1.0f});
    mock->IsFpsCamera = true;
    const Vec2 centre = mock->AimScreenPoint();
    EXPECT_FALSE(mock->TryGetAimAtScreenPoint({centre.x, centre.y, 0.0f}).has_value());
}

TEST_F(MockCameraTest, WithoutACameraItSaysSoAndStaysOff) {
    platform::SceneObject& bare = scene().CreateObject("Bare");
    MockCamera& lonely = bare.AddComponent<MockCamera>();
    EXPECT_FALSE(lonely.enabled());
    ASSERT_EQ(bridge.errors.size(), 1u);
    EXPECT_NE(bridge.errors[0].find("MockCamera: no camera"), std::string::npos);
}

}  // namespace
}  // namespace orrin
