// The minimap as the AR capture screen holds it, reading a real AR controller whose placed
// corners the tests set by hand: when it shows, where the plan and the camera marker land, how
// the walls are squared, and how often it redraws.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/CornerActor.h"
#include "capture/ArManager.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPolyline.h"
#include "scenes/MinimapLayout.h"
#include "support/EngineFixture.h"
#include "ui/Minimap.h"

namespace orrin {
namespace {

using platform::Vec2;
using platform::Vec3;
using ::testing::Contains;

constexpr float kMinimapFrame = 1.0f / 60.0f;
// The layout's drawing area: 280 px square with 20 px margins leaves 240 px, which is 48 px a
// metre at the map's smallest scale of 5 m.
constexpr float kMinimapMargin = MinimapLayout::kMargins;
constexpr float kMinimapDrawn = MinimapLayout::kSize.x - 2.0f * MinimapLayout::kMargins;
constexpr float kMinimapPixelsPerMetre = kMinimapDrawn / 5.0f;
constexpr float kMinimapPi = 3.14159265358979f;

// An engine in a development build (the point log is a development line), with the map built
// by its layout over an AR controller that never wakes: the tests place its corners themselves.
class MinimapTest : public ::testing::Test {
protected:
    MinimapTest() : player(Settings(), bridge), scope(player) {
        player.RegisterScene(0, "Test", [](platform::Scene&) {});
        player.LoadScene(0);
        platform::Scene& scene = *player.activeScene();
        platform::SceneObject& controller = scene.CreateObject("ArManager");
        controller.SetActive(false);
        arManager = &controller.AddComponent<ArManager>();
        camera = &scene.CreateObject("AR Camera").AddComponent<platform::Camera>();
        arManager->ArCamera = camera;
        platform::SceneObject& canvas = scene.CreateObject("Canvas");
        auto& screen = canvas.AddComponent<platform::RectTransform>();
        screen.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        screen.SetSizeDelta({0.0f, 0.0f});
        // Woken once wired, as the scene's objects wake once the whole scene exists.
        canvas.SetActive(false);
        map = &MinimapLayout::Build(scene, canvas, *arManager);
        canvas.SetActive(true);
    }

    static platform::PlayerSettings Settings() {
        platform::PlayerSettings settings;
        settings.dataDir = "/nonexistent";
        settings.developmentBuild = true;
        return settings;
    }

    // A placed corner whose recorded position is (x, 0, z); its object stays asleep.
    CornerActor& AddCorner(float x, float z) {
        platform::SceneObject& object = player.activeScene()->CreateObject("Corner");
        object.SetActive(false);
        auto& corner = object.AddComponent<CornerActor>();
        corner.CaptureCornerAttribute.Position = {x, 0.0f, z};
        arManager->listCorners.emplace_back(&corner);
        return corner;
    }
    void RemoveLastCorner() {
        arManager->listCorners.back()->gameObject().Destroy();
        arManager->listCorners.pop_back();
    }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kMinimapFrame) {
            player.RunFrame(kMinimapFrame);
        }
    }
    // Long enough for a redraw and the fade that follows it.
    void Settle() { Run(0.5f); }

    float alpha() const { return map->Canvas->alpha(); }
    const std::vector<Vec2>& plan() const { return map->LineRenderer->points(); }
    Vec2 marker() const { return map->CameraPositionImage->anchoredPosition(); }
    void PlaceCamera(float x, float z) { camera->transform().SetPosition({x, 1.4f, z}); }

    // Where a floor point lands on a map whose extents start at (minX, minZ) and span 5 m.
    static Vec2 Drawn(Vec3 p, float minX = 0.0f, float minZ = 0.0f) {
        auto along = [](float value) {
            return kMinimapMargin +
                   std::fmin(std::fmax(value * kMinimapPixelsPerMetre, 0.0f), kMinimapDrawn);
        };
        return {along(p.x - minX), along(p.z - minZ)};
    }

    testing::RecordingBridge bridge;
    platform::Player player;
    platform::Player::Scope scope;
    ArManager* arManager = nullptr;
    platform::Camera* camera = nullptr;
    Minimap* map = nullptr;
};

void ExpectMinimapPoint(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// The floor point `length` metres from `from` at `heading` degrees from +x towards +z.
Vec3 MinimapStep(Vec3 from, float heading, float length) {
    const float radians = heading * kMinimapPi / 180.0f;
    return {from.x + length * std::cos(radians), 0.0f, from.z + length * std::sin(radians)};
}

// `corner` moved onto the line from `from` at `heading`: its projection.
Vec3 MinimapOntoHeading(Vec3 from, Vec3 corner, float heading) {
    const float radians = heading * kMinimapPi / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float along = (corner.x - from.x) * c + (corner.z - from.z) * s;
    return {from.x + along * c, 0.0f, from.z + along * s};
}

float MinimapHeadingOf(Vec2 from, Vec2 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * 180.0f / kMinimapPi;
}

TEST_F(MinimapTest, AMapLeftShortByItsSceneSaysWhatItLacksAndStaysStill) {
    platform::SceneObject& object = player.activeScene()->CreateObject("BareMinimap");
    auto& bare = object.AddComponent<Minimap>();
    EXPECT_THAT(bridge.errors,
                Contains(std::string("Minimap: the scene left unset: Canvas, Content, "
                                     "CameraPositionImage, CameraAngleImage, LineRenderer, "
                                     "ArManager")));
    for (int i = 0; i < 3; ++i) {
        AddCorner(static_cast<float>(i), 0.0f);
    }
    bare.UpdateCameraPosition(0.0f, 0.0f, 5.0f, 5.0f);
    Settle();
    EXPECT_EQ(bare.timeBeforeUpdate, 0.0f);
}

TEST_F(MinimapTest, ItShowsFromTheThirdCornerAndFadesOutBelow) {
    EXPECT_EQ(alpha(), 0.0f) << "hidden when made";
    const Vec2 untouched = marker();
    AddCorner(0.0f, 0.0f);
    AddCorner(2.0f, 0.0f);
    PlaceCamera(1.0f, 1.0f);
    Settle();
    EXPECT_EQ(alpha(), 0.0f) << "two corners";
    EXPECT_TRUE(plan().empty());
    EXPECT_EQ(marker(), untouched) << "no marker with two corners";

    AddCorner(2.0f, 2.0f);
    Settle();
    EXPECT_EQ(alpha(), 1.0f) << "three corners";
    EXPECT_EQ(plan().size(), 3u);
    EXPECT_TRUE(map->Canvas->gameObject().activeSelf());

    RemoveLastCorner();
    Settle();
    EXPECT_EQ(alpha(), 0.0f) << "back to two";
    EXPECT_TRUE(map->Canvas->gameObject().activeSelf()) << "faded out, still active";

    // Shown again, then every corner undone between two redraws: nothing is touched until a
    // corner exists again, so the last plan stays in view.
    AddCorner(2.0f, 2.0f);
    Settle();
    ASSERT_EQ(alpha(), 1.0f);
    const std::vector<Vec2> last = plan();
    const Vec2 lastMarker = marker();
    while (!arManager->listCorners.empty()) {
        RemoveLastCorner();
    }
    PlaceCamera(4.0f, 4.0f);
    Settle();
    EXPECT_EQ(alpha(), 1.0f) << "no corner";
    EXPECT_EQ(plan(), last);
    EXPECT_EQ(marker(), lastMarker);

    AddCorner(1.0f, 1.0f);
    Settle();
    EXPECT_EQ(alpha(), 0.0f) << "one corner again";
}

TEST_F(MinimapTest, CornersTwoMetresApartAreDrawnAtTheFiveMetreScaleWithTheCameraKeptInside) {
    AddCorner(0.0f, 0.0f);
    AddCorner(2.0f, 0.0f);
    AddCorner(2.0f, 2.0f);
    Settle();
    ASSERT_EQ(plan().size(), 3u);
    ExpectMinimapPoint(plan()[0], {20.0f, 20.0f}, "first corner");
    ExpectMinimapPoint(plan()[1], {116.0f, 20.0f}, "second corner");
    ExpectMinimapPoint(plan()[2], {116.0f, 116.0f}, "third corner");

    struct Case {
        float x, z;
        Vec2 expected;
    };
    const Case cases[] = {
        {1.0f, 1.0f, {68.0f, 68.0f}},     // inside the corners
        {4.5f, 4.5f, {236.0f, 236.0f}},   // outside the corners, inside the map's 5 m
        {-3.0f, 9.0f, {20.0f, 260.0f}},   // beyond the left and upper borders
        {12.0f, -7.0f, {260.0f, 20.0f}},  // beyond the right and lower borders
        {1.0f, 30.0f, {68.0f, 260.0f}},   // beyond one border only
    };
    for (const Case& c : cases) {
        PlaceCamera(c.x, c.z);
        player.RunFrame(kMinimapFrame);
        ExpectMinimapPoint(marker(), c.expected,
                           "camera at " + std::to_string(c.x) + ", " + std::to_string(c.z));
    }
}

TEST_F(MinimapTest, ARoomLargerThanFiveMetresFillsTheMapOnEachAxisApart) {
    AddCorner(-1.0f, 0.0f);
    AddCorner(9.0f, 0.0f);
    AddCorner(9.0f, 2.0f);
    Settle();
    ASSERT_EQ(plan().size(), 3u);
    // 10 m wide over 240 px; 2 m deep on the 5 m minimum.
    ExpectMinimapPoint(plan()[0], {20.0f, 20.0f}, "first corner");
    ExpectMinimapPoint(plan()[1], {260.0f, 20.0f}, "second corner");
    ExpectMinimapPoint(plan()[2], {260.0f, 116.0f}, "third corner");
}

// The walls are squared to 5° on the map only: the corners the capture keeps stay as placed.
TEST_F(MinimapTest, EachWallFromTheThirdCornerOnIsDrawnTurnedToTheNearestFiveDegrees) {
    struct Case {
        float turn;   // the third wall's heading from the first wall's, degrees
        float drawn;  // the heading it is drawn at
    };
    const Case cases[] = {{92.0f, 90.0f}, {93.0f, 95.0f}, {90.0f, 90.0f}, {-47.0f, -45.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("turn " + std::to_string(c.turn));
        arManager->listCorners.clear();
        const Vec3 a{0.5f, 0.0f, 2.5f};
        const Vec3 b{2.5f, 0.0f, 2.5f};
        const Vec3 third = MinimapStep(b, c.turn, 2.0f);
        AddCorner(a.x, a.z);
        AddCorner(b.x, b.z);
        CornerActor& placed = AddCorner(third.x, third.z);
        Run(0.2f);
        ASSERT_EQ(plan().size(), 3u);
        const float minZ = std::fmin(a.z, third.z);
        ExpectMinimapPoint(plan()[0], Drawn(a, a.x, minZ), "first corner never moves");
        ExpectMinimapPoint(plan()[1], Drawn(b, a.x, minZ), "second corner never moves");
        EXPECT_NEAR(MinimapHeadingOf(plan()[1], plan()[2]), c.drawn, 1e-2f);
        ExpectMinimapPoint(plan()[2], Drawn(MinimapOntoHeading(b, third, c.drawn), a.x, minZ),
                           "third corner");
        EXPECT_EQ(placed.CaptureCornerAttribute.Position, third);
    }
}

// A wall turned 93° is drawn at 95°; the next one, 91° from that drawn wall but 93° from the
// wall as placed, is measured from the drawn one and from its drawn end.
TEST_F(MinimapTest, TheSquaringCarriesAlongTheChain) {
    const Vec3 a{0.5f, 0.0f, 0.5f};
    const Vec3 b{2.5f, 0.0f, 0.5f};
    const Vec3 c = MinimapStep(b, 93.0f, 2.0f);
    const Vec3 d = MinimapStep(c, 184.0f, 2.0f);
    for (const Vec3& p : {a, b, c, d}) {
        AddCorner(p.x, p.z);
    }
    Run(0.2f);
    ASSERT_EQ(plan().size(), 4u);
    const float minX = std::fmin(a.x, d.x);
    const Vec3 drawnC = MinimapOntoHeading(b, c, 95.0f);
    const Vec3 drawnD = MinimapOntoHeading(drawnC, d, 185.0f);
    EXPECT_NEAR(MinimapHeadingOf(plan()[1], plan()[2]), 95.0f, 1e-2f);
    EXPECT_NEAR(MinimapHeadingOf(plan()[2], plan()[3]), -175.0f, 1e-2f);
    ExpectMinimapPoint(plan()[2], Drawn(drawnC, minX, a.z), "third corner");
    ExpectMinimapPoint(plan()[3], Drawn(drawnD, minX, a.z), "fourth corner");
}

TEST_F(MinimapTest, ThePlanIsRedrawnAtMostTenTimesASecondAndTheMarkerEveryFrame) {
    ASSERT_EQ(map->UpdateIntervalInSeconds, 0.1f);
    AddCorner(0.0f, 0.0f);
    CornerActor& moving = AddCorner(2.0f, 0.0f);
    AddCorner(2.0f, 2.0f);
    Settle();
    int redraws = 0;
    int markerMoves = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const std::vector<Vec2> before = plan();
        const Vec2 markerBefore = marker();
        // Every frame the second corner and the camera move a centimetre.
        moving.CaptureCornerAttribute.Position.z += 0.01f;
        PlaceCamera(1.0f, 0.5f + 0.01f * static_cast<float>(frame));
        player.RunFrame(kMinimapFrame);
        redraws += plan() != before ? 1 : 0;
        markerMoves += marker() != markerBefore ? 1 : 0;
    }
    EXPECT_LE(redraws, 10);
    EXPECT_GE(redraws, 8);
    EXPECT_EQ(markerMoves, 60);
}

TEST_F(MinimapTest, TheHeadingMarkerTurnsAgainstTheCamerasYawAndKeepsItsOtherAngles) {
    AddCorner(0.0f, 0.0f);
    AddCorner(2.0f, 0.0f);
    AddCorner(2.0f, 2.0f);
    platform::Transform& heading = map->CameraAngleImage->transform();
    heading.SetLocalEulerAngles({10.0f, 20.0f, 0.0f});
    struct Case {
        float yaw;
        float z;
    };
    const Case cases[] = {{0.0f, 0.0f}, {30.0f, 330.0f}, {200.0f, 160.0f}, {270.0f, 90.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("yaw " + std::to_string(c.yaw));
        camera->transform().SetLocalRotation(platform::Quat::Euler({35.0f, c.yaw, 0.0f}));
        player.RunFrame(kMinimapFrame);
        const Vec3 angles = heading.localEulerAngles();
        EXPECT_NEAR(angles.x, 10.0f, 1e-2f);
        EXPECT_NEAR(angles.y, 20.0f, 1e-2f);
        // Compared round the circle: 359.99° is 0°.
        EXPECT_NEAR(std::remainder(angles.z - c.z, 360.0f), 0.0f, 1e-2f);
    }
}

TEST_F(MinimapTest, TheDebugControlLogsThePointsOfTheNextRedrawOnce) {
    AddCorner(0.0f, 0.0f);
    AddCorner(2.5f, 0.0f);
    AddCorner(2.5f, 5.0f);
    Settle();
    bridge.infos.clear();
    map->OnDebugLogsClick();
    Run(0.2f);
    EXPECT_FALSE(map->shouldLogPoints);
    const std::vector<std::string> expected = {
        "Ratio for P0 is 0/0",   "Point in 2d is 20/20 from 3D (0, 0, 0)",
        "Ratio for P1 is 0.5/0", "Point in 2d is 140/20 from 3D (2.5, 0, 0)",
        "Ratio for P2 is 0.5/1", "Point in 2d is 140/260 from 3D (2.5, 0, 5)",
    };
    EXPECT_EQ(bridge.infos, expected);
}

}  // namespace
}  // namespace orrin
