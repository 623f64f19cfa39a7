#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/math/MathTestSupport.h"
#include "platform/math/Plane.h"
#include "platform/math/Quat.h"
#include "platform/math/Ray.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/QuadCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"
#include "support/VectorMatchers.h"

namespace orrin::platform {
namespace {

using testing::Near;

// Layers of the platform's own choosing, clear of the engine's named ones.
constexpr int kWallLayer = 23;
constexpr int kObjectLayer = 24;
constexpr int kAsideLayer = 26;

class RaycastTest : public testing::EngineFixture {
protected:
    SceneObject& Make(const char* name, Vec3 position, Quat rotation = Quat::identity(),
                      Vec3 scale = Vec3::one(), Transform* parent = nullptr) {
        SceneObject& object = scene().CreateObject(name, parent);
        object.transform().SetLocalPosition(position);
        object.transform().SetLocalRotation(rotation);
        object.transform().SetLocalScale(scale);
        return object;
    }
    BoxCollider& Box(const char* name, Vec3 position, Vec3 size = Vec3::one(),
                     Quat rotation = Quat::identity(), Vec3 scale = Vec3::one()) {
        auto& box = Make(name, position, rotation, scale).AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }

    // The distance of the nearest hit, or -1 for none.
    static float Distance(const Ray& ray, float maxDistance = Physics::kInfinity,
                          uint32_t mask = Physics::kAllLayers) {
        const auto hit = Physics::Raycast(ray, maxDistance, mask);
        return hit ? hit->distance : -1.0f;
    }
};

struct ShapeCase {
    const char* name;
    Ray ray;
    bool hit;
    float distance;
    Vec3 normal;
};

void ExpectCases(const std::vector<ShapeCase>& cases) {
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        hit.distance = 123.0f;
        ASSERT_EQ(Physics::Raycast(c.ray, Physics::kInfinity, Physics::kAllLayers, hit), c.hit);
        if (c.hit) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
            EXPECT_TRUE(Near(hit.point, c.ray.GetPoint(c.distance)));
            EXPECT_TRUE(Near(hit.normal, c.normal));
            ASSERT_NE(hit.collider, nullptr);
        } else {
            // A miss leaves an empty hit, which callers read as "the zero point".
            EXPECT_EQ(hit.collider, nullptr);
            EXPECT_EQ(hit.gameObject(), nullptr);
            EXPECT_EQ(hit.point, Vec3::zero());
            EXPECT_EQ(hit.distance, 0.0f);
        }
    }
}

// A 2 m cube at (0, 0, 5): x, y in [-1, 1], z in [4, 6].
TEST_F(RaycastTest, AxisAlignedBoxFacesMissesAndStartsInside) {
    Box("box", {0, 0, 5}, {2, 2, 2});
    const Vec3 oblique = Vec3{0.1f, 0.0f, 1.0f};
    ExpectCases({
        {"front face", Ray(Vec3::zero(), Vec3::forward()), true, 4.0f, Vec3::back()},
        {"back face", Ray({0, 0, 10}, Vec3::back()), true, 4.0f, Vec3::forward()},
        {"left face", Ray({-5, 0.5f, 5}, Vec3::right()), true, 4.0f, Vec3::left()},
        {"top face", Ray({0, 5, 5}, Vec3::down()), true, 4.0f, Vec3::up()},
        // Crosses z = 4 at x = 0.4, inside the face.
        {"oblique", Ray(Vec3::zero(), oblique), true, 4.0f * oblique.magnitude(), Vec3::back()},
        {"beside", Ray({2, 0, 0}, Vec3::forward()), false, 0.0f, {}},
        {"pointing away", Ray(Vec3::zero(), Vec3::back()), false, 0.0f, {}},
        {"parallel outside the slab", Ray({0, 1.5f, 0}, Vec3::forward()), false, 0.0f, {}},
        {"inside", Ray({0.5f, 0, 5}, Vec3::right()), true, 0.0f, Vec3::left()},
    });
}

TEST_F(RaycastTest, RotatedAndScaledBoxIsAnOrientedBoxInTheWorld) {
    // Turned 45 degrees about up and stretched to 2 m along its own x: its right axis is
    // R = (0.707, 0, -0.707) with half length 1 and its forward F = (0.707, 0, 0.707) with half
    // length 0.5. Along world z through its centre, |t - 10| <= 0.5 / 0.707 = 0.7071.
    Box("turned", {0, 0, 10}, Vec3::one(), Quat::Euler(0, 45, 0), {2, 1, 1});
    const float h = std::sqrt(0.5f);
    const Vec3 minusF{-h, 0, -h};
    // Axis-aligned but 4 m deep: z in [18, 22], moved well off the first box's line.
    Box("deep", {30, 0, 20}, Vec3::one(), Quat::identity(), {1, 1, 4});
    ExpectCases({
        {"along world z", Ray(Vec3::zero(), Vec3::forward()), true, 10.0f - 0.70710678f, minusF},
        {"along world x", Ray({-10, 0, 10}, Vec3::right()), true, 10.0f - 0.70710678f, minusF},
        // Along R the box reaches 1 m from its centre: from 10 m out along -R the ray meets
        // the -R face 9 m away.
        {"along its long axis", Ray(Vec3{0, 0, 10} - Vec3{h, 0, -h} * 10.0f, {h, 0, -h}), true,
         9.0f, Vec3{-h, 0, h}},
        // 0.9 m to the side of the centre along F: outside its 0.5 m half depth.
        {"past its short side",
         Ray(Vec3{0, 0, 10} + Vec3{h, 0, h} * 0.9f - Vec3{h, 0, -h} * 10.f, {h, 0, -h}),
         false,
         0.0f,
         {}},
        {"scaled depth", Ray({30, 0, 0}, Vec3::forward()), true, 18.0f, Vec3::back()},
    });
}

TEST_F(RaycastTest, SpheresUseTheLargestScaleAndTheirLocalCentre) {
    Make("ball", {0, 0, 10}).AddComponent<SphereCollider>().SetRadius(1.0f);
    // Radius 0.5 scaled by the largest of (1, 3, 2): 1.5 m.
    Make("stretched", {10, 0, 10}, Quat::identity(), {1, 3, 2})
        .AddComponent<SphereCollider>()
        .SetRadius(0.5f);
    // Its local centre (0, 0, 1) turns with the object: world (21, 0, 0).
    auto& offset = Make("offset", {20, 0, 0}, Quat::Euler(0, 90, 0)).AddComponent<SphereCollider>();
    offset.SetCenter({0, 0, 1});
    ExpectCases({
        {"head on", Ray(Vec3::zero(), Vec3::forward()), true, 9.0f, Vec3::back()},
        {"from above", Ray({0, 5, 10}, Vec3::down()), true, 4.0f, Vec3::up()},
        {"beside", Ray({1.5f, 0, 0}, Vec3::forward()), false, 0.0f, {}},
        {"behind", Ray({0, 0, 12}, Vec3::forward()), false, 0.0f, {}},
        {"inside", Ray({0, 0.5f, 10}, Vec3::up()), true, 0.0f, Vec3::down()},
        {"scaled", Ray({10, 0, 0}, Vec3::forward()), true, 8.5f, Vec3::back()},
        {"turned centre", Ray({21, 0, -5}, Vec3::forward()), true, 4.5f, Vec3::back()},
    });
}

TEST_F(RaycastTest, QuadsAreHitFromBothSidesWithinTheirExtentOnly) {
    // A floor quad 2 m across x and 4 m along z at the origin.
    Make("floor", Vec3::zero()).AddComponent<QuadCollider>().SetSize({2, 4});
    // A wall quad: pitched so its local up faces world back and its local z runs up; 2 x 2 m,
    // centred 1 m up and 3 m ahead: x in [-1, 1], y in [0, 2] at z = 3.
    Make("wall", {20, 1, 3}, Quat::Euler(-90, 0, 0)).AddComponent<QuadCollider>().SetSize({2, 2});
    const std::vector<ShapeCase> cases = {
        {"from above", Ray({0.5f, 3, 1}, Vec3::down()), true, 3.0f, Vec3::up()},
        {"from below", Ray({0.5f, -2, 1}, Vec3::up()), true, 2.0f, Vec3::down()},
        {"slanted", Ray({0, 1, -1}, {0, -1, 1}), true, std::sqrt(2.0f), Vec3::up()},
        {"past x", Ray({1.5f, 3, 0}, Vec3::down()), false, 0.0f, {}},
        {"inside x, past z", Ray({0, 3, 2.5f}, Vec3::down()), false, 0.0f, {}},
        {"within its plane", Ray({0, 0, -5}, Vec3::forward()), false, 0.0f, {}},
        {"pointing away", Ray({0, 3, 0}, Vec3::up()), false, 0.0f, {}},
        {"wall front", Ray({20, 1, 0}, Vec3::forward()), true, 3.0f, Vec3::back()},
        {"wall back", Ray({20.5f, 1.5f, 8}, Vec3::back()), true, 5.0f, Vec3::forward()},
        {"over the wall", Ray({20, 2.5f, 0}, Vec3::forward()), false, 0.0f, {}},
    };
    ExpectCases(cases);

    // Within its extent a quad agrees with the infinite plane through it.
    const Plane floor(Vec3::up(), Vec3::zero());
    for (const ShapeCase& c : cases) {
        if (c.hit && c.ray.origin.x < 10.0f) {
            SCOPED_TRACE(c.name);
            float enter = 0.0f;
            ASSERT_TRUE(floor.Raycast(c.ray, enter));
            EXPECT_NEAR(enter, c.distance, 1e-5f);
        }
    }
    // And where the plane is crossed outside the extent, only the plane is hit.
    float enter = 0.0f;
    EXPECT_TRUE(floor.Raycast(Ray({1.5f, 3, 0}, Vec3::down()), enter));
}

TEST_F(RaycastTest, QuadUnderAStretchedParentIsTheShearedParallelogram) {
    // Turned 45 degrees inside a parent stretched along x, the unit quad becomes a parallelogram
    // whose half edges u and v are no longer at right angles.
    SceneObject& room = Make("room", {0, 0, 0}, Quat::identity(), {2, 1, 1});
    SceneObject& plane =
        Make("plane", {1, 0, 1}, Quat::Euler(0, 45, 0), Vec3::one(), &room.transform());
    plane.AddComponent<QuadCollider>();
    const Transform& t = plane.transform();
    const Vec3 center = t.position();
    const Vec3 u = t.TransformVector({0.5f, 0, 0});
    const Vec3 v = t.TransformVector({0, 0, 0.5f});
    ASSERT_GT(std::fabs(Vec3::Dot(u, v)), 0.1f);  // sheared indeed

    struct Case {
        float a, b;  // the point center + a u + b v
        bool hit;
    };
    const Case cases[] = {
        {0.9f, 0.9f, true},  {-0.9f, 0.5f, true},  {0.95f, -0.95f, true},
        {1.1f, 0.0f, false}, {0.0f, -1.1f, false}, {-1.05f, 1.05f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << ", " << c.b);
        const Vec3 target = center + u * c.a + v * c.b;
        EXPECT_NEAR(Distance(Ray(target + Vec3::up() * 2.0f, Vec3::down())), c.hit ? 2.0f : -1.0f,
                    1e-5f);
    }
}

TEST_F(RaycastTest, LayerMaskSkipsOtherLayersAndTheNearestInMaskWins) {
    ASSERT_TRUE(Layers::Register(kWallLayer, "RaycastWalls"));
    ASSERT_TRUE(Layers::Register(kObjectLayer, "RaycastObjects"));
    auto& near = Box("near", {0, 0, 5});
    near.gameObject().SetLayer(kObjectLayer);
    auto& far = Box("far", {0, 0, 10});
    far.gameObject().SetLayer("RaycastWalls");
    const Ray ray(Vec3::zero(), Vec3::forward());
    const uint32_t walls = Layers::MaskOf("RaycastWalls");
    const uint32_t objects = Layers::MaskOf("RaycastObjects");

    EXPECT_FLOAT_EQ(Distance(ray, 33.0f, walls), 9.5f);
    EXPECT_FLOAT_EQ(Distance(ray, 33.0f, objects), 4.5f);
    EXPECT_FLOAT_EQ(Distance(ray, 33.0f, walls | objects), 4.5f);
    EXPECT_EQ(Distance(ray, 33.0f, Layers::Mask(kAsideLayer)), -1.0f);
    EXPECT_EQ(Physics::Raycast(ray, 33.0f, walls)->gameObject(), &far.gameObject());

    // The layer is read at each cast: a wall moved to another layer leaves the wall mask at once.
    far.gameObject().SetLayer(kAsideLayer);
    EXPECT_EQ(Distance(ray, 33.0f, walls), -1.0f);
    EXPECT_FLOAT_EQ(Distance(ray, 33.0f, Layers::Mask(kAsideLayer)), 9.5f);

    // The default mask leaves out "Ignore Raycast" only.
    near.gameObject().SetLayer(Layers::kIgnoreRaycast);
    EXPECT_FLOAT_EQ(Physics::Raycast(ray)->distance, 9.5f);
    // A layer number outside the table belongs to no mask.
    near.gameObject().SetLayer(40);
    EXPECT_FLOAT_EQ(Distance(ray), 9.5f);
}

TEST_F(RaycastTest, MaxDistanceIsInclusive) {
    Box("box", {0, 0, 5.5f});  // front face exactly 5 m away
    const Ray ray(Vec3::zero(), Vec3::forward());
    EXPECT_EQ(Distance(ray, 4.999f), -1.0f);
    EXPECT_FLOAT_EQ(Distance(ray, 5.0f), 5.0f);
    EXPECT_FLOAT_EQ(Distance(ray, 5.001f), 5.0f);
    EXPECT_EQ(Distance(ray, -1.0f), -1.0f);
    EXPECT_TRUE(bridge.errors.empty());

    // Just past the far end of a sphere and a quad as well.
    Make("ball", {10, 0, 10}).AddComponent<SphereCollider>().SetRadius(1.0f);
    Make("floor", {20, 0, 0}).AddComponent<QuadCollider>();
    EXPECT_EQ(Distance(Ray({10, 0, 0}, Vec3::forward()), 8.999f), -1.0f);
    EXPECT_FLOAT_EQ(Distance(Ray({10, 0, 0}, Vec3::forward()), 9.0f), 9.0f);
    EXPECT_EQ(Distance(Ray({20, 2, 0}, Vec3::down()), 1.999f), -1.0f);
    EXPECT_FLOAT_EQ(Distance(Ray({20, 2, 0}, Vec3::down()), 2.0f), 2.0f);
}

TEST_F(RaycastTest, OnlyEnabledCollidersOnActiveObjectsAreHit) {
    SceneObject& parent = Make("room", Vec3::zero());
    auto& box = Make("wall", {0, 0, 5}, Quat::identity(), Vec3::one(), &parent.transform())
                    .AddComponent<BoxCollider>();
    const Ray ray(Vec3::zero(), Vec3::forward());
    ASSERT_FLOAT_EQ(Distance(ray), 4.5f);

    box.SetEnabled(false);
    EXPECT_EQ(Distance(ray), -1.0f);
    box.SetEnabled(true);
    EXPECT_FLOAT_EQ(Distance(ray), 4.5f);

    box.gameObject().SetActive(false);
    EXPECT_EQ(Distance(ray), -1.0f);
    box.gameObject().SetActive(true);
    parent.SetActive(false);  // inactive through its parent
    EXPECT_EQ(Distance(ray), -1.0f);
    parent.SetActive(true);
    EXPECT_FLOAT_EQ(Distance(ray), 4.5f);
}

TEST_F(RaycastTest, DestroyedCollidersAreNotHitBeforeOrAfterTheyAreFreed) {
    auto& lone = Box("lone", {0, 0, 5});
    auto& behind = Box("behind", {0, 0, 8});
    SceneObject& doomed = Make("doomed", {0, 0, 2});
    doomed.AddComponent<SphereCollider>();
    const Ray ray(Vec3::zero(), Vec3::forward());
    ASSERT_FLOAT_EQ(Distance(ray), 1.5f);

    doomed.Destroy();
    EXPECT_FLOAT_EQ(Distance(ray), 4.5f);
    SceneObject::Destroy(lone);  // the component alone; its object stays
    EXPECT_FLOAT_EQ(Distance(ray), 7.5f);
    Frame();  // frees both
    EXPECT_FLOAT_EQ(Distance(ray), 7.5f);
    EXPECT_EQ(Physics::RaycastAll(ray).size(), 1u);
    EXPECT_EQ(Physics::Raycast(ray)->collider, &behind);
}

TEST_F(RaycastTest, MovingAnObjectOrItsParentOrChangingTheShapeTakesEffectAtTheNextCast) {
    SceneObject& room = Make("room", Vec3::zero());
    auto& box = Make("wall", {0, 0, 5}, Quat::identity(), Vec3::one(), &room.transform())
                    .AddComponent<BoxCollider>();
    const Ray ray(Vec3::zero(), Vec3::forward());
    ASSERT_FLOAT_EQ(Distance(ray), 4.5f);

    box.transform().SetLocalPosition({0, 0, 7});
    EXPECT_FLOAT_EQ(Distance(ray), 6.5f);
    room.transform().SetLocalPosition({0, 0, -2});
    EXPECT_FLOAT_EQ(Distance(ray), 4.5f);
    room.transform().SetLocalScale({1, 1, 2});  // the wall now sits at z = 12, 2 m deep
    EXPECT_FLOAT_EQ(Distance(ray), 11.0f);
    room.transform().SetLocalRotation(Quat::Euler(0, 90, 0));  // swung off the ray
    EXPECT_EQ(Distance(ray), -1.0f);

    SceneObject& other = Make("other room", {0, 0, 20});
    box.transform().SetParent(&other.transform(), false);  // local (0, 0, 7) under the new room
    EXPECT_FLOAT_EQ(Distance(ray), 26.5f);
    box.SetSize({1, 1, 3});
    EXPECT_FLOAT_EQ(Distance(ray), 25.5f);
    box.SetCenter({0, 0, -1});
    EXPECT_FLOAT_EQ(Distance(ray), 24.5f);
    box.transform().SetParent(nullptr, false);  // a root now: centre at z = 6, 3 m deep
    EXPECT_FLOAT_EQ(Distance(ray), 4.5f);
}

TEST_F(RaycastTest, DeepHierarchiesFollowEveryAncestor) {
    // Six levels, each 1 m further along x; the collider sits at the bottom, 6 m along x.
    Transform* parent = nullptr;
    std::vector<Transform*> levels;
    for (int i = 0; i < 6; ++i) {
        levels.push_back(
            &Make("level", {1, 0, 0}, Quat::identity(), Vec3::one(), parent).transform());
        parent = levels.back();
    }
    levels.back()->gameObject().AddComponent<SphereCollider>();
    const Ray ray({6, 0, -5}, Vec3::forward());
    ASSERT_FLOAT_EQ(Distance(ray), 4.5f);

    levels[0]->SetLocalPosition({1, 0, 2});  // the root moves everything 2 m along z
    EXPECT_FLOAT_EQ(Distance(ray), 6.5f);
    levels[1]->SetLocalScale({1, 1, 3});          // a middle level, past the first few
    EXPECT_FLOAT_EQ(Distance(ray), 6.5f - 1.0f);  // radius 0.5 scaled by 3
    levels[1]->SetLocalScale(Vec3::one());
    EXPECT_FLOAT_EQ(Distance(ray), 6.5f);
}

TEST_F(RaycastTest, RaycastAllReturnsEveryHitNearestFirst) {
    Box("far", {0, 0, 9}).gameObject().SetLayer(kWallLayer);
    Box("near", {0, 0, 5}).gameObject().SetLayer(kWallLayer);
    Box("middle", {0, 0, 7}).gameObject().SetLayer(kObjectLayer);
    Box("beside", {3, 0, 6});
    const Ray ray(Vec3::zero(), Vec3::forward());

    std::vector<float> distances;
    for (const RaycastHit& hit : Physics::RaycastAll(ray)) {
        distances.push_back(hit.distance);
    }
    EXPECT_EQ(distances, (std::vector<float>{4.5f, 6.5f, 8.5f}));
    EXPECT_EQ(Physics::RaycastAll(ray, 33.0f, Layers::Mask(kWallLayer)).size(), 2u);
    EXPECT_EQ(Physics::RaycastAll(ray, 6.5f).size(), 2u);
    EXPECT_TRUE(Physics::RaycastAll(Ray(Vec3::zero(), Vec3::back())).empty());
}

TEST_F(RaycastTest, RaysThatCannotBeCastAreRefusedWithOneErrorLine) {
    Box("box", {0, 0, 5});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Ray zero;
    zero.direction = Vec3::zero();
    Ray notANumber;
    notANumber.origin = {nan, 0, 0};
    struct Case {
        const char* name;
        Ray ray;
        float maxDistance;
    };
    const Case cases[] = {
        {"no direction", zero, 10.0f},
        {"origin not a number", notANumber, 10.0f},
        {"distance not a number", Ray(Vec3::zero(), Vec3::forward()), nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bridge.errors.clear();
        RaycastHit hit;
        hit.distance = 7.0f;
        EXPECT_FALSE(Physics::Raycast(c.ray, c.maxDistance, Physics::kAllLayers, hit));
        EXPECT_EQ(hit.distance, 0.0f);
        EXPECT_TRUE(Physics::RaycastAll(c.ray, c.maxDistance).empty());
        EXPECT_EQ(bridge.errors.size(), 2u);  // one for each call
    }

    // A hand-filled direction that is not unit length still measures in metres.
    Ray longDirection;
    longDirection.direction = {0, 0, 3};
    bridge.errors.clear();
    EXPECT_FLOAT_EQ(Distance(longDirection), 4.5f);
    EXPECT_TRUE(bridge.errors.empty());
}

TEST_F(RaycastTest, DegenerateShapesAreNeverHitAndBadSettingsAreRefused) {
    Box("flattened", {0, 0, 5}, Vec3::one(), Quat::identity(), {1, 0, 1});
    Make("no radius", {0, 0, 6}).AddComponent<SphereCollider>().SetRadius(0.0f);
    Make("no area", {0, 0, 7}, Quat::Euler(-90, 0, 0)).AddComponent<QuadCollider>().SetSize({0, 1});
    EXPECT_EQ(Distance(Ray(Vec3::zero(), Vec3::forward())), -1.0f);

    // A quad lies in its object's XZ plane, so flattening the object's y does not matter to it.
    Make("flat floor", {10, 0, 0}, Quat::identity(), {1, 0, 1}).AddComponent<QuadCollider>();
    EXPECT_FLOAT_EQ(Distance(Ray({10, 1, 0}, Vec3::down())), 1.0f);

    auto& box = Box("box", {20, 0, 5});
    bridge.errors.clear();
    box.SetSize({1, -1, 1});
    box.SetCenter({std::numeric_limits<float>::infinity(), 0, 0});
    EXPECT_EQ(bridge.errors.size(), 2u);
    EXPECT_EQ(box.size(), Vec3::one());
    EXPECT_EQ(box.center(), Vec3::zero());
    EXPECT_FLOAT_EQ(Distance(Ray({20, 0, 0}, Vec3::forward())), 4.5f);
}

}  // namespace
}  // namespace orrin::platform
