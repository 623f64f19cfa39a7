/*
 * Builds small meshes and checks what they derive from their arrays, bounds and normals, and which
 * arrays they refuse. Vertices come first, because triangle indices are checked against them. A
 * refused array must leave earlier contents in place and report one error through the fixture's
 * bridge.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/math/MathTestSupport.h"
#include "platform/render/Mesh.h"
#include "support/EngineFixture.h"

namespace orrin::platform {
namespace {

class MeshTest : public testing::EngineFixture {};

TEST_F(MeshTest, BoundsFollowTheVertices) {
    Mesh mesh;
    EXPECT_EQ(mesh.bounds(), Bounds());
    // The box takes the least and greatest value on each axis separately: x from -1 to 3, y from
    // -2 to 1, z from 2 to 4.
    ASSERT_TRUE(mesh.SetVertices({{-1.0f, 0.0f, 2.0f}, {3.0f, 1.0f, 2.0f}, {0.0f, -2.0f, 4.0f}}));
    EXPECT_EQ(mesh.bounds(), Bounds::FromMinMax({-1.0f, -2.0f, 2.0f}, {3.0f, 1.0f, 4.0f}));

    // New vertices replace the old box instead of growing it. A single point gives zero extents
    // around itself.
    ASSERT_TRUE(mesh.SetVertices({{5.0f, 5.0f, 5.0f}}));
    EXPECT_EQ(mesh.bounds(), (Bounds{{5.0f, 5.0f, 5.0f}, Vec3::zero()}));
    mesh.Clear();
    EXPECT_EQ(mesh.vertexCount(), 0);
    EXPECT_EQ(mesh.bounds(), Bounds());
}

TEST_F(MeshTest, InconsistentArraysAreRefusedAndLeaveTheMeshAlone) {
    Mesh mesh;
    // All cases below run on this one mesh, so a change let through by one of them would also
    // upset those after it.
    ASSERT_TRUE(mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}));
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2, 0, 2, 3}));

    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing and receive the
        // mesh as an argument.
        bool (*apply)(Mesh&);
    };
    const Case cases[] = {
        {"not whole triangles",
         [](Mesh& m) {
             return m.SetTriangles({0, 1});
         }},
        {"index past the vertices",
         [](Mesh& m) {
             return m.SetTriangles({0, 1, 4});
         }},
        {"negative index",
         [](Mesh& m) {
             return m.SetTriangles({0, -1, 2});
         }},
        {"fewer vertices than the triangles use",
         [](Mesh& m) {
             // Three vertices would leave index 3 of the second triangle pointing past the end.
             return m.SetVertices({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}});
         }},
        {"uv count differs",
         [](Mesh& m) {
             return m.SetUVs({{0, 0}, {1, 1}});
         }},
        {"normal count differs",
         [](Mesh& m) {
             return m.SetNormals({{0, 0, 1}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bridge.errors.clear();
        EXPECT_FALSE(c.apply(mesh));
        EXPECT_EQ(bridge.errors.size(), 1u);
        EXPECT_EQ(mesh.vertexCount(), 4);
        EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    }

    // Rebuilding smaller works once the old triangles are gone.
    mesh.Clear();
    EXPECT_TRUE(mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    EXPECT_TRUE(mesh.SetTriangles({0, 2, 1}));
}

TEST_F(MeshTest, NormalsPointOutOfTheClockwiseFaceWeightedByArea) {
    Mesh mesh;
    // A unit quad in the x-y plane, clockwise as seen from -z, so it faces -z.
    ASSERT_TRUE(mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}));
    // For the first triangle the edges from vertex 0 are (0, 1, 0) and (1, 1, 0), and their cross
    // product is (0, 0, -1).
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2, 0, 2, 3}));
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.normals().size(), 4u);
    for (const Vec3& normal : mesh.normals()) {
        EXPECT_EQ(normal, Vec3::back());
    }

    // A big floor triangle and a small wall triangle sharing vertex 0: its normal leans
    // towards the floor's.
    Mesh corner;
    ASSERT_TRUE(corner.SetVertices(
        {{0, 0, 0}, {0, 0, 3}, {3, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0.001f, 0.001f, 0.002f}}));
    // Unnormalised cross products carry the area: the floor gives (0, 9, 0) and the wall (0, 0,
    // -1). Their sum (0, 9, -1) normalises to about (0, 0.99, -0.11). Without the weighting, y and
    // -z would come out equal.
    ASSERT_TRUE(corner.SetTriangles({0, 1, 2, 0, 3, 4}));
    corner.RecalculateNormals();
    const Vec3 shared = corner.normals()[0];
    EXPECT_EQ(corner.normals()[1], Vec3::up());
    EXPECT_EQ(corner.normals()[3], Vec3::back());
    EXPECT_NEAR(shared.magnitude(), 1.0f, 1e-5f);
    EXPECT_GT(shared.y, -shared.z);
    EXPECT_EQ(corner.normals()[5], Vec3::zero());  // used by no triangle
}

}  // namespace
}  // namespace orrin::platform
