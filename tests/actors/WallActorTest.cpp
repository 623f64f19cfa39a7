/*
 * Exercises a wall between two placed corners: its length label, its height, the look of its top
 * edge, its texture tiling and the invisible plane that answers height rays. Walls come from the
 * same factory the capture uses, so their quad, cylinders and label are already wired up. The quad
 * is one unit in size, which makes its local scale the wall's length and height; children of the
 * wall have to counteract that scale to keep their own size. Most checks therefore compare world
 * points or multiply a child's scale by the wall's.
 */
#include "actors/WallActor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "actors/ActorFixture.h"
#include "bridge/CaptureLayers.h"
#include "platform/math/Ray.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "support/VectorMatchers.h"

namespace orrin {
namespace {

using platform::Layers;
using platform::Physics;
using platform::Ray;
using platform::Vec3;
using testing::Near;

// A wall made as the capture makes one, between two corners placed on the floor at y = 0.
class WallActorTest : public testing::ActorFixture {
protected:
    // The list is gone on return, so the reference relies on the list not owning the wall. The
    // corner at the far end is kept in previous, and a second call replaces it.
    WallActor& WallBetween(Vec3 from, Vec3 to) {
        CornerActor& origin = PlacedCorner(from);
        CornerActor& destination = PlacedCorner(to);
        WallList walls;
        factory.CreateWallBetweenTwoPoints(walls, anchor, origin.transform(),
                                           destination.transform(), -1.0f);
        previous = &destination;
        return *walls.at(0);
    }

    // The wall's own ends and foot, read off its quad.
    static Vec3 Foot(const WallActor& wall) {
        // Local y runs from -0.5 to 0.5 over the quad, so these two points follow any height and
        // position the wall is given.
        return wall.transform().TransformPoint({0.0f, -0.5f, 0.0f});
    }
    static Vec3 Top(const WallActor& wall) {
        return wall.transform().TransformPoint({0.0f, 0.5f, 0.0f});
    }

    // Null until WallBetween has run.
    CornerActor* previous = nullptr;
};

TEST_F(WallActorTest, SetDistanceWritesTheLabelAndUndoesTheStretchOnIt) {
    WallActor& wall = WallBetween({0.0f, 0.0f, 0.0f}, {2.5f, 0.0f, 0.0f});
    EXPECT_EQ(wall.DistanceLabel->text(), "2.50M");
    // A container scale of 0.4 times the wall's stretch of 2.5 gives 1, so the text keeps its
    // proportions.
    EXPECT_FLOAT_EQ(wall.DistanceContainer->transform().localScale().x, 1.0f / 2.5f);
    EXPECT_TRUE(wall.DistanceContainer->activeSelf());
}

TEST_F(WallActorTest, SetDistanceOfZeroStretchesButKeepsLabelTextAndScale) {
    WallActor& wall = WallBetween({0.0f, 0.0f, 0.0f}, {2.5f, 0.0f, 0.0f});
    const Vec3 labelScale = wall.DistanceContainer->transform().localScale();
    CornerActor& farther = PlacedCorner({0.0f, 0.0f, 4.0f});
    wall.SetPose(platform::Pose{{0.0f, 0.25f, 0.0f}, {}});

    // The number feeds only the label, while the stretch is measured to the given corner: 4 from z
    // = 0 to z = 4. Zero has no reciprocal for the label's scale, so the label is left alone.
    wall.SetDistance(0.0f, farther.transform());

    EXPECT_FLOAT_EQ(wall.transform().localScale().x, 4.0f) << "still stretched";
    EXPECT_EQ(wall.DistanceLabel->text(), "2.50M");
    EXPECT_TRUE(Near(wall.DistanceContainer->transform().localScale(), labelScale));
}

struct HeightCase {
    const char* name;
    float height;
    // Factor on the top cylinder's local y. It is 1 up to and including 2 metres and 1.02 above,
    // which lifts the edge slightly.
    float topCylinderFactor;
};

class WallHeightTest : public WallActorTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(WallHeightTest, FootStaysAndCylindersKeepTheirThickness) {
    const HeightCase& c = GetParam();
    WallActor& wall = WallBetween({0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f});
    const float startTopY = wall.TopCylinder->transform().localPosition().y;
    // Taken before the height changes: a quad scales about its centre, so keeping the foot in
    // place means moving the wall up by half of the added height.
    const Vec3 foot = Foot(wall);

    wall.SetHeight(c.height);

    EXPECT_FLOAT_EQ(wall.HeightSet, c.height);
    EXPECT_TRUE(Near(Foot(wall), foot));
    EXPECT_TRUE(Near(Top(wall), foot + Vec3{0.0f, c.height, 0.0f}));
    EXPECT_FLOAT_EQ(wall.TopCylinder->transform().localPosition().y,
                    startTopY * c.topCylinderFactor);
    // The cylinders' local z runs along the wall's height.
    for (const platform::SceneObject* cylinder :
         {wall.TopCylinder.get(), wall.BottomCylinder.get()}) {
        // The wall's y scale multiplies the cylinder's z, so that z must shrink as the wall grows:
        // at 2 metres it is half of CylinderZSize.
        EXPECT_NEAR(cylinder->transform().localScale().z * wall.transform().localScale().y,
                    wall.CylinderZSize, 1e-6f);
        // Checks the same thickness in world space, which also proves that the cylinder's z really
        // points up the wall.
        EXPECT_TRUE(Near(cylinder->transform().TransformVector({0.0f, 0.0f, 1.0f}),
                         {0.0f, wall.CylinderZSize, 0.0f}, 1e-5f));
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, WallHeightTest,
                         ::testing::Values(HeightCase{"WallSize", 0.5f, 1.0f},
                                           HeightCase{"TwoMetresExactly", 2.0f, 1.0f},
                                           HeightCase{"JustAboveTwoMetres", 2.01f, 1.02f}),
                         [](const ::testing::TestParamInfo<HeightCase>& info) {
                             return info.param.name;
                         });

TEST_F(WallActorTest, UnusableHeightsAreRefused) {
    WallActor& wall = WallBetween({0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f});
    const Vec3 scale = wall.transform().localScale();
    for (float height : {0.0f, -2.0f, std::nanf(""), INFINITY}) {
        // Cleared on each round, so every bad height has to report exactly one error of its own.
        bridge.errors.clear();
        wall.SetHeight(height);
        EXPECT_EQ(bridge.errors.size(), 1u) << height;
        EXPECT_TRUE(Near(wall.transform().localScale(), scale)) << height;
        // Still 0, the value of a wall whose height was never set; a refused height must not be
        // recorded.
        EXPECT_FLOAT_EQ(wall.HeightSet, 0.0f) << height;
    }
}

TEST_F(WallActorTest, SetHeightModeTurnsTheTopEdgeGreenAndBackToPlain) {
    WallActor& wall = WallBetween({0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f});
    // Starts hidden, because entering the mode has to show the wall as well.
    wall.gameObject().SetActive(false);

    wall.EnableSetHeightMode();
    EXPECT_TRUE(wall.gameObject().activeSelf());
    EXPECT_EQ(wall.TopCylinderRenderer->sharedMaterial(), wall.GreenMaterial);

    wall.SetHeight(2.7f);
    wall.DisableSetHeightMode();
    // Leaving the mode throws away the 2.7 and returns both the recorded height and the scale to
    // WALL_SIZE. A height meant to last has to be set afterwards.
    EXPECT_FLOAT_EQ(wall.HeightSet, WallActor::WALL_SIZE);
    EXPECT_FLOAT_EQ(wall.transform().localScale().y, WallActor::WALL_SIZE);
    ASSERT_NE(wall.TopCylinderRenderer->sharedMaterial(), nullptr);
    EXPECT_EQ(wall.TopCylinderRenderer->sharedMaterial()->shader, "Diffuse");
}

TEST_F(WallActorTest, AimingWallRefreshesItsTilingEachFrame) {
    WallActor& wall = WallBetween({0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f});
    platform::Renderer* surface = wall.gameObject().GetComponent<platform::Renderer>();
    ASSERT_NE(surface, nullptr);
    EXPECT_NEAR(surface->material()->mainTextureScale.x, 0.3f, 1e-5f) << "tiled when stretched";

    // Scaling by hand bypasses SetDistance, so the tiling goes stale at 0.3 until something
    // refreshes it. Only an aiming wall does that per frame, at a tenth of the length: 6 gives
    // 0.6.
    wall.transform().SetLocalScale({6.0f, 0.5f, 1.0f});
    Frame();
    EXPECT_NEAR(surface->material()->mainTextureScale.x, 0.3f, 1e-5f) << "placed walls stay";
    wall.IsAimingWall = true;
    Frame();
    EXPECT_NEAR(surface->material()->mainTextureScale.x, 0.6f, 1e-5f);
}

// A ray from the camera to a point on the wall's line at a height; the walls' height plane
// must answer it whatever the wall's own height.
struct HeightRayCase {
    const char* name;
    float wallHeight;  // 0: never set
    bool restretch;    // SetDistance again after SetHeight, as the aim wall is each frame
    float aimHeight;
    bool hits;
};

class HeightRaycastTest : public WallActorTest,
                          public ::testing::WithParamInterface<HeightRayCase> {};

TEST_P(HeightRaycastTest, HeightPlaneSpansTheWallUpToTenMetres) {
    const HeightRayCase& c = GetParam();
    const Vec3 from{0.0f, 0.0f, 2.0f};
    const Vec3 to{4.0f, 0.0f, 2.0f};
    WallActor& wall = WallBetween(from, to);
    if (c.wallHeight > 0.0f) {
        // Corners follow the same height as their walls, as in the height step.
        wall.SetHeight(c.wallHeight);
        previous->SetHeight(c.wallHeight);
    }
    if (c.restretch) {
        // Stretching again must leave the plane's reach intact, although the wall's height and the
        // corner's have changed since it was made.
        wall.SetDistance(4.0f, previous->transform());
    }
    const Vec3 camera{1.0f, 1.5f, -1.0f};
    // At z = 2, on the line between the corners, so a correct hit lands on this very point; a
    // plane set off from the wall would give another one.
    const Vec3 aimed{2.7f, c.aimHeight, 2.0f};

    // The mask admits just the height plane's layer, so colliders on other layers can't answer in
    // its place.
    std::optional<platform::RaycastHit> hit = Physics::Raycast(
        Ray(camera, aimed - camera), 100.0f, Layers::Mask(CaptureLayers::kWallHeightPlane));

    ASSERT_EQ(hit.has_value(), c.hits);
    if (!c.hits) {
        return;
    }
    EXPECT_TRUE(Near(hit->point, aimed, 1e-3f)) << "on the wall's own plane";
    ASSERT_NE(hit->gameObject(), nullptr);
    // Code that gets a hit finds the wall by searching upwards from the object that was struck.
    EXPECT_EQ(hit->gameObject()->GetComponentInParent<WallActor>(), &wall);
}

// The plane starts at the foot and reaches 10 metres, or higher if the wall itself does, as with
// 11.5 on a wall of 12. One that simply scaled along would grow from 10 to 52 metres when a wall
// goes from 0.5 to 2.6, and the rays at 10.5 would hit.
INSTANTIATE_TEST_SUITE_P(
    Rays, HeightRaycastTest,
    ::testing::Values(HeightRayCase{"HalfMetreWallAtTwoAndAHalf", 0.0f, false, 2.5f, true},
                      HeightRayCase{"HalfMetreWallNearTen", 0.0f, false, 9.9f, true},
                      HeightRayCase{"HalfMetreWallAboveTen", 0.0f, false, 10.5f, false},
                      HeightRayCase{"HalfMetreWallBelowTheFloor", 0.0f, false, -0.2f, false},
                      HeightRayCase{"SetHeightWall", 2.6f, false, 9.9f, true},
                      HeightRayCase{"SetHeightWallRestretched", 2.6f, true, 9.9f, true},
                      HeightRayCase{"SetHeightWallRestretchedAboveTen", 2.6f, true, 10.5f, false},
                      HeightRayCase{"WallTallerThanTen", 12.0f, true, 11.5f, true}),
    [](const ::testing::TestParamInfo<HeightRayCase>& info) { return info.param.name; });

TEST_F(WallActorTest, HeightRayPastTheWallsEndMisses) {
    WallBetween({0.0f, 0.0f, 2.0f}, {4.0f, 0.0f, 2.0f});
    const Vec3 camera{1.0f, 1.5f, -1.0f};
    // The height is well within reach but x is 0.3 beyond the corner at 4, so the plane may not
    // stick out past the wall's length.
    const Vec3 pastEnd{4.3f, 2.5f, 2.0f};
    EXPECT_FALSE(Physics::Raycast(Ray(camera, pastEnd - camera), 100.0f,
                                  Layers::Mask(CaptureLayers::kWallHeightPlane))
                     .has_value());
}

}  // namespace
}  // namespace orrin
