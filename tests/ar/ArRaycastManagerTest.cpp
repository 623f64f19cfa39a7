// Raycasts against the tracked planes: where a ray meets a plane, which hits a mask keeps, and
// the ray through a screen point of the AR camera.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ar/ArRaycastManager.h"
#include "ar/ArSceneFixture.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"

namespace orrin::ar {
namespace {

using platform::Quat;
using platform::Ray;
using platform::Vec2;
using platform::Vec3;
using testing::Vec3Near;

class ArRaycastManagerTest : public testing::ArSceneFixture {
protected:
    ArRaycastManager& raycasts() { return *ar.raycastManager; }
};

// A 2 x 2 m floor 1.4 m below a device held at the origin and pitched 45° down: the ray through
// the middle of the screen meets the floor 1.4 m ahead, 1.4·√2 m away.
TEST_F(ArRaycastManagerTest, ScreenCentreOfACameraLookingDownMeetsTheFloor) {
    ArFeed::CameraPose(player, {Vec3::zero(), Quat::Euler(45, 0, 0)});
    ASSERT_PRED_FORMAT2(Vec3Near, camera.transform().forward(),
                        (Vec3{0, -std::sqrt(0.5f), std::sqrt(0.5f)}));
    const Vec2 centre{platform::Screen::width() / 2.0f, platform::Screen::height() / 2.0f};
    std::vector<ArRaycastHit> hits;

    struct Case {
        const char* name;
        Vec3 floorCentre;
        TrackableType mask;
        TrackableType expected;  // None: no hit
    };
    const Case cases[] = {
        {"floor ahead",
         {0, -1.4f, 1},
         TrackableType::PlaneWithinPolygon,
         TrackableType::PlaneWithinPolygon},
        // Its far edge at z = 0.5: the meeting point is 0.9 m beyond it.
        {"floor behind", {0, -1.4f, -0.5f}, TrackableType::PlaneWithinPolygon, TrackableType::None},
        {"floor behind, infinite plane",
         {0, -1.4f, -0.5f},
         TrackableType::PlaneWithinPolygon | TrackableType::PlaneWithinInfinity,
         TrackableType::PlaneWithinInfinity},
    };
    uint64_t id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Feed({Floor(id, c.floorCentre, {2, 2})}));
        const bool hit = raycasts().Raycast(centre, c.mask, hits);
        EXPECT_EQ(hit, c.expected != TrackableType::None);
        if (hit) {
            ASSERT_EQ(hits.size(), 1u);
            EXPECT_EQ(hits[0].hitType, c.expected);
            EXPECT_EQ(hits[0].trackableId, Id(id));
            EXPECT_PRED_FORMAT2(Vec3Near, hits[0].pose.position, (Vec3{0, -1.4f, 1.4f}));
            EXPECT_NEAR(hits[0].distance, 1.4f * std::sqrt(2.0f), 1e-4f);
            EXPECT_EQ(hits[0].pose.rotation, Quat::identity());
        } else {
            EXPECT_TRUE(hits.empty());
        }
        ASSERT_TRUE(Feed({}, {}, {Id(id)}));
        ++id;
    }

    // Turned to the sky, the same point misses every plane.
    ASSERT_TRUE(Feed({Floor(9, {0, -1.4f, 1}, {2, 2})}));
    ArFeed::CameraPose(player, {Vec3::zero(), Quat::Euler(-45, 0, 0)});
    EXPECT_FALSE(raycasts().Raycast(centre, TrackableType::Planes, hits));
}

// A diamond-shaped outline inside its 2 x 2 m rectangle: points between the two are within the
// bounds but not the polygon.
TEST_F(ArRaycastManagerTest, MaskChoosesPolygonBoundsOrInfinitePlane) {
    PlaneData tilted = Floor(1, {1, -1, 2}, {2, 2}, {{1, 0}, {0, 1}, {-1, 0}, {0, -1}});
    tilted.pose.rotation = Quat::Euler(0, 30, 0);
    ASSERT_TRUE(Feed({tilted}));
    const Quat turn = tilted.pose.rotation;
    const Vec3 eye{0.2f, 0.5f, -0.3f};
    std::vector<ArRaycastHit> hits;

    struct Case {
        Vec2 planePoint;  // where the ray meets the plane, in the plane's (x, z)
        TrackableType mask;
        TrackableType expected;
    };
    const TrackableType all = TrackableType::Planes;
    const Case cases[] = {
        {{0.3f, 0.3f}, TrackableType::PlaneWithinPolygon, TrackableType::PlaneWithinPolygon},
        {{0.3f, 0.3f}, all, TrackableType::PlaneWithinPolygon},
        {{-0.2f, -0.7f}, all, TrackableType::PlaneWithinPolygon},
        {{0.7f, 0.7f}, TrackableType::PlaneWithinPolygon, TrackableType::None},
        {{0.7f, 0.7f}, all, TrackableType::PlaneWithinBounds},
        {{-0.9f, 0.8f}, TrackableType::PlaneWithinBounds, TrackableType::PlaneWithinBounds},
        {{1.2f, 0.0f}, TrackableType::PlaneWithinBounds, TrackableType::None},
        {{1.2f, 0.0f}, all, TrackableType::PlaneWithinInfinity},
        {{0.0f, 0.0f}, TrackableType::PlaneEstimated, TrackableType::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.planePoint.x << ", " << c.planePoint.y << " mask "
                                          << static_cast<uint32_t>(c.mask));
        const Vec3 target = tilted.pose.position + turn * Vec3{c.planePoint.x, 0, c.planePoint.y};
        const bool hit = raycasts().Raycast(Ray(eye, target - eye), c.mask, hits);
        ASSERT_EQ(hit, c.expected != TrackableType::None);
        if (hit) {
            EXPECT_EQ(hits[0].hitType, c.expected);
            EXPECT_PRED_FORMAT2(Vec3Near, hits[0].pose.position, target);
            EXPECT_NEAR(hits[0].distance, (target - eye).magnitude(), 1e-4f);
            EXPECT_EQ(hits[0].pose.rotation, turn);
        }
    }
}

TEST_F(ArRaycastManagerTest, HitsComeNearestFirstAndFromEitherSide) {
    PlaneData ceiling = Floor(3, {0, 1.2f, 0}, {4, 4});
    ceiling.pose.rotation = Quat::Euler(180, 0, 0);  // facing down
    ASSERT_TRUE(Feed({Floor(1, {0, -1.4f, 0}, {4, 4}), Floor(2, {0, -0.7f, 0}, {1, 1}), ceiling}));
    std::vector<ArRaycastHit> hits;

    ASSERT_TRUE(raycasts().Raycast(Ray({0, 0, 0}, Vec3::down()), TrackableType::Planes, hits));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].trackableId, Id(2));
    EXPECT_NEAR(hits[0].distance, 0.7f, 1e-5f);
    EXPECT_EQ(hits[1].trackableId, Id(1));
    EXPECT_NEAR(hits[1].distance, 1.4f, 1e-5f);

    // From under the floor, going up, every plane is met, the floor from its back.
    ASSERT_TRUE(raycasts().Raycast(Ray({0, -3, 0}, Vec3::up()), TrackableType::Planes, hits));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].trackableId, Id(1));
    EXPECT_NEAR(hits[0].distance, 1.6f, 1e-5f);
    EXPECT_EQ(hits[2].trackableId, Id(3));

    // A ray along the planes meets none of them; old hits do not linger.
    EXPECT_FALSE(
        raycasts().Raycast(Ray({0, -1.4f, -5}, Vec3::forward()), TrackableType::Planes, hits));
    EXPECT_TRUE(hits.empty());
}

TEST_F(ArRaycastManagerTest, ScreenPointWithoutAnArCameraHitsNothing) {
    ASSERT_TRUE(Feed({Floor(1, {0, -1.4f, 1}, {2, 2})}));
    camera.Destroy();
    std::vector<ArRaycastHit> hits(1);
    EXPECT_FALSE(raycasts().Raycast(Vec2{540, 960}, TrackableType::Planes, hits));
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(bridge.errors.size(), 1u);
}

}  // namespace
}  // namespace orrin::ar
