/*
 * Checks what renderers report about themselves: the material they draw with, their world bounds
 * and whether a camera sees them, plus the play state of particle systems. Objects are created in
 * the fixture's scene and posed through their transforms. Mesh bounds come from the vertices
 * carried through the parent chain, and visibility tests a renderer against the camera's frustum.
 * The frustum functions are also tested on bare matrices, with no scene at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/math/MathTestSupport.h"
#include "platform/render/Camera.h"
#include "platform/render/GeometryUtility.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace orrin::platform {
namespace {

inline void PrintTo(const Bounds& b, std::ostream* os) {
    *os << "centre ";
    PrintTo(b.center, os);
    *os << " extents ";
    PrintTo(b.extents, os);
}

// Eight corners of a cube with side 1, centred on the origin. It has no triangles, since the tests
// using it need just the bounds, and those follow from the vertices.
std::shared_ptr<Mesh> UnitCube() {
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vec3> corners;
    for (const float x : {-0.5f, 0.5f}) {
        for (const float y : {-0.5f, 0.5f}) {
            for (const float z : {-0.5f, 0.5f}) {
                corners.push_back({x, y, z});
            }
        }
    }
    mesh->SetVertices(std::move(corners));
    return mesh;
}

class RendererTest : public testing::EngineFixture {
protected:
    // A cube mesh renderer at `position` (world, no parent).
    MeshRenderer& Cube(Vec3 position, Transform* parent = nullptr) {
        SceneObject& object = scene().CreateObject("Cube", parent);
        object.transform().SetLocalPosition(position);
        // The mesh is given to the filter alone; the renderer beside it on the same object is
        // never handed one.
        object.AddComponent<MeshFilter>().SetMesh(UnitCube());
        return object.AddComponent<MeshRenderer>();
    }
};

TEST_F(RendererTest, EachRendererChangesOnlyItsOwnCopyOfASharedMaterial) {
    const auto white = std::make_shared<Material>();
    MeshRenderer& first = Cube(Vec3::zero());
    MeshRenderer& second = Cube(Vec3::zero());
    first.SetMaterial(white);
    second.SetMaterial(white);
    // Has to be read before the first call to material(), which swaps the shared material for a
    // private copy.
    EXPECT_EQ(first.sharedMaterial(), white);

    first.material()->color = Color::red();
    EXPECT_EQ(white->color, Color::white());
    // This read gives the second renderer its own copy too, taken from the still white original.
    EXPECT_EQ(second.material()->color, Color::white());
    EXPECT_EQ(first.material()->color, Color::red());  // the same copy on every read
    EXPECT_NE(first.sharedMaterial(), white);          // the copy is now what it draws with
    EXPECT_EQ(first.sharedMaterial(), first.material());

    // Assigning again starts over from the assigned material.
    first.SetMaterial(white);
    EXPECT_EQ(first.material()->color, Color::white());

    // With nothing assigned, sharedMaterial() stays null, while material() creates a default one
    // on demand.
    MeshRenderer& bare = Cube(Vec3::zero());
    EXPECT_EQ(bare.sharedMaterial(), nullptr);
    ASSERT_NE(bare.material(), nullptr);
    EXPECT_EQ(bare.material()->shader, "Standard");
}

TEST_F(RendererTest, BoundsFollowTheWholeParentChain) {
    SceneObject& parent = scene().CreateObject("Parent");
    parent.transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    parent.transform().SetLocalScale({2.0f, 3.0f, 1.0f});
    parent.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    // A 1 x 1 x 1 cube one local unit along the parent's x.
    MeshRenderer& child = Cube({1.0f, 0.0f, 0.0f}, &parent.transform());
    child.transform().SetLocalScale({1.0f, 1.0f, 4.0f});

    // The parent scales x by 2, then turns +90° about y, which takes +x to -z and +z to +x.
    // The child's centre: (1, 0, 0) -> (2, 0, 0) -> (0, 0, -2), plus (10, 0, 0).
    // Its size: (1, 1, 4) scaled by the parent (2, 3, 4), then x and z exchanged: (4, 3, 2).
    const Bounds expected = Bounds::FromCenterSize({10.0f, 0.0f, -2.0f}, {4.0f, 3.0f, 2.0f});
    EXPECT_EQ(child.bounds(), expected);

    // A 45° turn widens the box to hold the turned corners.
    parent.transform().SetLocalScale(Vec3::one());
    child.transform().SetLocalScale(Vec3::one());
    child.transform().SetLocalPosition(Vec3::zero());
    parent.transform().SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
    // The corners of a unit square lie sqrt(0.5² + 0.5²) = 0.707 from its centre. Turned by 45°
    // they point along the axes, so x and z each measure 1.414. The height stays 1 because the
    // turn is about y.
    const float diagonal = std::sqrt(2.0f);
    EXPECT_EQ(child.bounds(),
              Bounds::FromCenterSize({10.0f, 0.0f, 0.0f}, {diagonal, 1.0f, diagonal}));

    // No mesh: a zero box where the object stands.
    SceneObject& empty = scene().CreateObject("Empty");
    empty.transform().SetPosition({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(empty.AddComponent<MeshRenderer>().bounds(),
              (Bounds{{1.0f, 2.0f, 3.0f}, Vec3::zero()}));
}

TEST_F(RendererTest, LinePointsAndTheirBounds) {
    SceneObject& object = scene().CreateObject("Line");
    object.transform().SetPosition({0.0f, 5.0f, 0.0f});
    LineRenderer& line = object.AddComponent<LineRenderer>();
    // Without points the box has no size and sits at the object's position.
    EXPECT_EQ(line.bounds(), (Bounds{{0.0f, 5.0f, 0.0f}, Vec3::zero()}));

    line.SetPositionCount(2);
    EXPECT_EQ(line.GetPosition(1), Vec3::zero());
    ASSERT_TRUE(line.SetPosition(0, {0.0f, 0.0f, 0.0f}));
    ASSERT_TRUE(line.SetPosition(1, {2.0f, 0.0f, 4.0f}));
    line.startWidth = 0.2f;
    line.endWidth = 0.4f;
    // Points are in world space by default, so the object's height of 5 plays no part. The box
    // grows by 0.2 on each side, equal to half of the 0.4 end width.
    EXPECT_EQ(line.bounds(), Bounds::FromMinMax({-0.2f, -0.2f, -0.2f}, {2.2f, 0.2f, 4.2f}));

    line.useWorldSpace = false;  // the points now ride on the object
    // The points at y = 0 are now raised by the object's 5, so with the 0.2 margin the box runs
    // from 4.8 to 5.2.
    EXPECT_EQ(line.bounds(), Bounds::FromMinMax({-0.2f, 4.8f, -0.2f}, {2.2f, 5.2f, 4.2f}));

    const std::vector<Vec3> three = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    // The count follows the array, growing here from two points to three.
    line.SetPositions(three);
    EXPECT_EQ(line.positionCount(), 3);
    EXPECT_EQ(line.GetPosition(2), (Vec3{3, 3, 3}));

    bridge.errors.clear();
    // With three points, index 3 is just past the end. This call, the read at -1 and the negative
    // count together report three errors, and none of them alters the line.
    EXPECT_FALSE(line.SetPosition(3, Vec3::one()));
    EXPECT_EQ(line.GetPosition(-1), Vec3::zero());
    line.SetPositionCount(-2);
    EXPECT_EQ(bridge.errors.size(), 3u);
    EXPECT_EQ(line.positionCount(), 3);
    EXPECT_EQ(line.GetPosition(2), (Vec3{3, 3, 3}));
}

class VisibilityTest : public RendererTest {
protected:
    // A field of view of 60° with aspect 1 opens 30° to every side, so 5 units ahead the view
    // reaches 5 * tan(30°) = 2.89 from its axis.
    VisibilityTest() {
        SceneObject& object = scene().CreateObject("Camera");
        camera = &object.AddComponent<Camera>();
        camera->SetFieldOfView(60.0f);
        camera->SetAspect(1.0f);
        camera->SetFarClipPlane(50.0f);
        // Looks along +x from (0, 1, 0), so the test needs the pose, not just the default.
        object.transform().SetPosition({0.0f, 1.0f, 0.0f});
        object.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    }

    // Points to the component on the scene object; the fixture does not own it.
    Camera* camera = nullptr;
};

TEST_F(VisibilityTest, OnlyRenderersInsideTheFrustumAreSeen) {
    struct Case {
        const char* what;
        Vec3 position;
        bool visible;
    };
    // Cubes reach 0.5 from their position. The left edge case stands at z = 2.89 + 0.4 = 3.29,
    // outside the view by its centre, but its near side at 2.79 is still inside. The near plane
    // case spans x from -0.2 to 0.8, so part of it lies behind the camera.
    const Case cases[] = {
        {"straight ahead", {5.0f, 1.0f, 0.0f}, true},
        {"behind the camera", {-5.0f, 1.0f, 0.0f}, false},
        {"far off to the side", {5.0f, 1.0f, 20.0f}, false},
        {"high above", {5.0f, 30.0f, 0.0f}, false},
        {"past the far plane", {60.0f, 1.0f, 0.0f}, false},
        {"straddling the left edge", {5.0f, 1.0f, std::tan(0.5236f) * 5.0f + 0.4f}, true},
        {"straddling the near plane", {0.3f, 1.0f, 0.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Cube(c.position).IsVisibleFrom(*camera), c.visible);
    }
}

TEST_F(VisibilityTest, HiddenRenderersAreNotSeen) {
    // Both cubes stand where the straight ahead case is visible, so the disabled renderer or the
    // inactive object is the sole reason for the answer.
    MeshRenderer& disabled = Cube({5.0f, 1.0f, 0.0f});
    disabled.SetEnabled(false);
    EXPECT_FALSE(disabled.IsVisibleFrom(*camera));

    MeshRenderer& inactive = Cube({5.0f, 1.0f, 0.0f});
    inactive.gameObject().SetActive(false);
    EXPECT_FALSE(inactive.IsVisibleFrom(*camera));
}

TEST(GeometryUtilityTest, ADegenerateMatrixHasAnEmptyFrustum) {
    // A zero matrix encloses no volume, so even a box around the origin has to be rejected.
    const auto planes = GeometryUtility::CalculateFrustumPlanes(Matrix4x4::zero());
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(planes, {Vec3::zero(), Vec3::one()}));

    // The identity's frustum is the clip cube itself.
    const auto cube = GeometryUtility::CalculateFrustumPlanes(Matrix4x4::identity());
    EXPECT_TRUE(GeometryUtility::TestPlanesAABB(cube, {{0.9f, 0.0f, 0.0f}, Vec3::zero()}));
    EXPECT_TRUE(GeometryUtility::TestPlanesAABB(cube, {{1.5f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}}));
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(cube, {{1.6f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}}));
    // A negative extent marks an invalid box, refused even though its centre is inside.
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(cube, {Vec3::zero(), {-1.0f, 1.0f, 1.0f}}));
}

TEST_F(RendererTest, ParticleSystemsPlayAndStopWithTheirChildren) {
    SceneObject& root = scene().CreateObject("Effect");
    ParticleSystem& parent = root.AddComponent<ParticleSystem>();
    SceneObject& sparkObject = scene().CreateObject("Sparks", &root.transform());
    ParticleSystem& sparks = sparkObject.AddComponent<ParticleSystem>();
    EXPECT_FALSE(parent.isPlaying());

    parent.Play();
    EXPECT_TRUE(parent.isPlaying());
    EXPECT_TRUE(sparks.isPlaying());
    parent.Play();
    // Calls are counted even when the system is already playing.
    EXPECT_EQ(parent.playCount(), 2);

    // Passing false leaves the children running, whereas Play() without an argument starts them
    // too.
    parent.Stop(false);
    EXPECT_FALSE(parent.isPlaying());
    EXPECT_TRUE(sparks.isPlaying());

    // An inactive effect cannot play, and deactivating one stops it.
    sparkObject.SetActive(false);
    EXPECT_FALSE(sparks.isPlaying());
    parent.Play();
    EXPECT_FALSE(sparks.isPlaying());
    EXPECT_TRUE(parent.isPlaying());

    SceneObject& autoObject = scene().CreateObject("Auto");
    // Deactivated before the component is added, so that playOnAwake can be set before the object
    // first becomes active. Activation is then what starts the system, with no call to Play().
    autoObject.SetActive(false);
    ParticleSystem& automatic = autoObject.AddComponent<ParticleSystem>();
    automatic.playOnAwake = true;
    autoObject.SetActive(true);
    EXPECT_TRUE(automatic.isPlaying());
}

}  // namespace
}  // namespace orrin::platform
