#include "actors/ProceduralShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "actors/ActorFixture.h"
#include "actors/CornerActor.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"
#include "support/VectorMatchers.h"

namespace orrin {
namespace {

using platform::Vec2;
using platform::Vec3;
using testing::Near;

// Cross product of ab and ac, twice the triangle's signed area: positive for a counterclockwise
// turn with y up, negative for clockwise, zero on one line. (0,0), (1,0), (0,1) gives 1.
float Turn(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Shoelace sum; j starts at the last corner, which closes the outline. The absolute value drops
// the winding, so both squares give 4.
float Area(const std::vector<Vec2>& polygon) {
    float twice = 0.0f;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        twice += polygon[j].x * polygon[i].y - polygon[i].x * polygon[j].y;
    }
    return std::fabs(twice) * 0.5f;
}

bool Inside(Vec2 p, const std::vector<Vec2>& polygon) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[j];
        // Counts the edges crossed by a ray from p towards larger x; an odd count means inside.
        // The first test skips horizontal edges, which would otherwise divide by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

struct PolygonCase {
    const char* name;
    std::vector<Vec2> outline;
    float area;  // 0: nothing to fill
};

class TriangulateTest : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(TriangulateTest, CoversTheOutlineWithClockwiseTrianglesInsideIt) {
    const PolygonCase& c = GetParam();
    const std::vector<int> triangles = ProceduralShape::Triangulate(c.outline);

    if (c.area == 0.0f) {
        EXPECT_TRUE(triangles.empty());
        return;
    }
    ASSERT_EQ(triangles.size() % 3, 0u);
    // A polygon of n corners needs at most n - 2 triangles, 4 for the six-cornered L; a repeated
    // corner or one on a straight run may leave fewer.
    EXPECT_LE(triangles.size() / 3, c.outline.size() - 2);
    float covered = 0.0f;
    for (size_t t = 0; t < triangles.size(); t += 3) {
        for (size_t k = 0; k < 3; ++k) {
            ASSERT_GE(triangles[t + k], 0);
            ASSERT_LT(static_cast<size_t>(triangles[t + k]), c.outline.size());
        }
        const Vec2 a = c.outline[static_cast<size_t>(triangles[t])];
        const Vec2 b = c.outline[static_cast<size_t>(triangles[t + 1])];
        const Vec2 d = c.outline[static_cast<size_t>(triangles[t + 2])];
        const float turn = Turn(a, b, d);
        // Strictly below zero, so a flat triangle fails as well as a counterclockwise one.
        EXPECT_LT(turn, 0.0f) << "triangle " << t / 3 << " is not clockwise";
        covered += std::fabs(turn) * 0.5f;
        const Vec2 centroid{(a.x + b.x + d.x) / 3.0f, (a.y + b.y + d.y) / 3.0f};
        EXPECT_TRUE(Inside(centroid, c.outline)) << "triangle " << t / 3 << " lies outside";
    }
    // The total exposes gaps and also overlaps, which would be counted twice.
    EXPECT_NEAR(covered, c.area, 1e-3f);
    EXPECT_NEAR(Area(c.outline), c.area, 1e-3f);
}

// The L is 3 x 1 plus 1 x 2 = 5; the U is 3 x 3 less a notch of 1 x 2 = 7. The irregular outline
// starts at a corner that bends inwards.
INSTANTIATE_TEST_SUITE_P(
    Outlines, TriangulateTest,
    ::testing::Values(
        PolygonCase{"SquareCounterClockwise", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4.0f},
        PolygonCase{"SquareClockwise", {{0, 2}, {2, 2}, {2, 0}, {0, 0}}, 4.0f},
        PolygonCase{"LShaped", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5.0f},
        PolygonCase{"UShapedClockwise",
                    {{0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}, {0, 0}},
                    7.0f},
        PolygonCase{"CornerOnAStraightRun", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, 4.0f},
        PolygonCase{"RepeatedCorner", {{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}}, 4.0f},
        PolygonCase{"ReflexStartIrregular",
                    {{1.2f, 0.8f}, {0, 0}, {4.1f, -0.3f}, {3.7f, 3.2f}, {0.4f, 2.9f}},
                    10.26f},
        PolygonCase{"TwoCorners", {{0, 0}, {1, 0}}, 0.0f},
        PolygonCase{"ThreeInALine", {{0, 0}, {1, 0}, {2, 0}}, 0.0f}),
    [](const ::testing::TestParamInfo<PolygonCase>& info) { return info.param.name; });

// Corners handed in directly, standing in for the capture controller's list.
class ListedCornersShape : public ProceduralShape {
public:
    std::vector<Vec3> corners;

protected:
    int CornersCount() const override { return static_cast<int>(corners.size()); }
    std::vector<Vec3> CornerPositions() const override { return corners; }
};

class ProceduralShapeTest : public testing::EngineFixture {
protected:
    ProceduralShapeTest() {
        platform::SceneObject& floor = scene().CreateObject("Floor");
        holder = &floor.AddComponent<platform::MeshFilter>();
        shape = &floor.AddComponent<ListedCornersShape>();
        shape->MeshFilter = holder;
    }

    platform::MeshFilter* holder;
    ListedCornersShape* shape;
};

// Floor x and z become mesh x and y, so (3, 0, 4) turns into (3, 4, 0), and the uv repeats those
// two numbers unscaled.
TEST_F(ProceduralShapeTest, FloorMeshLiesInTheLocalPlaneFacingMinusZ) {
    shape->SetCorners(
        {{1.0f, 0.0f, 1.0f}, {3.0f, 0.0f, 1.0f}, {3.0f, 0.0f, 4.0f}, {1.0f, 0.0f, 4.0f}});

    const std::shared_ptr<platform::Mesh>& mesh = holder->mesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->vertexCount(), 4);
    EXPECT_TRUE(Near(mesh->vertices()[2], {3.0f, 4.0f, 0.0f}));
    EXPECT_FLOAT_EQ(mesh->uv()[2].x, 3.0f);
    EXPECT_FLOAT_EQ(mesh->uv()[2].y, 4.0f);
    EXPECT_EQ(mesh->triangles().size(), 6u);
    for (const Vec3& normal : mesh->normals()) {
        EXPECT_TRUE(Near(normal, {0.0f, 0.0f, -1.0f}));
    }
    EXPECT_TRUE(Near(mesh->bounds().center, {2.0f, 2.5f, 0.0f}));
}

TEST_F(ProceduralShapeTest, RebuildsOnlyWhenTheCornerCountChanges) {
    Frame();
    EXPECT_EQ(holder->mesh(), nullptr) << "no corners, nothing to build";

    shape->corners = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}};
    Frame();
    // Copying the pointer keeps the first mesh alive, so a later mesh can't reuse its address and
    // pass for it.
    const std::shared_ptr<platform::Mesh> first = holder->mesh();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(shape->lastBuiltCornersCount(), 3);

    shape->corners[2] = {5, 0, 5};  // a corner moved, the count is the same
    Frames(2);
    EXPECT_EQ(holder->mesh(), first);
    EXPECT_TRUE(Near(first->vertices()[2], {2.0f, 2.0f, 0.0f}));

    shape->corners.push_back({0, 0, 5});
    Frame();
    // The rebuild reads the whole list again, so the corner moved earlier shows up only now.
    ASSERT_NE(holder->mesh(), first);
    EXPECT_EQ(holder->mesh()->vertexCount(), 4);
    EXPECT_TRUE(Near(holder->mesh()->vertices()[2], {5.0f, 5.0f, 0.0f}));

    // Once a mesh exists, too few corners leave it in the holder without triangles; before the
    // first build the holder has none.
    shape->corners.resize(2);  // undone below a polygon: the floor empties
    Frame();
    EXPECT_TRUE(holder->mesh()->triangles().empty());
}

TEST_F(ProceduralShapeTest, CornersThatAreNotNumbersAreRefused) {
    shape->SetCorners({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}});
    const std::shared_ptr<platform::Mesh> before = holder->mesh();

    // One bad coordinate refuses the whole list: the holder keeps its mesh and a single error is
    // reported.
    shape->SetCorners({{0, 0, 0}, {std::nanf(""), 0, 0}, {2, 0, 2}});

    EXPECT_EQ(holder->mesh(), before);
    EXPECT_EQ(bridge.errors.size(), 1u);
}

class PlacedCornersShapeTest : public testing::ActorFixture {};

TEST_F(PlacedCornersShapeTest, FillsThePlacedCornersItIsHandedWhileTheyLast) {
    platform::SceneObject& floor = scene().CreateObject("Floor");
    auto& holder = floor.AddComponent<platform::MeshFilter>();
    auto& shape = floor.AddComponent<ProceduralShape>();
    shape.MeshFilter = &holder;
    CornerList corners;
    bool captureGone = false;
    shape.PlacedCorners = [&]() -> const CornerList* { return captureGone ? nullptr : &corners; };

    for (const Vec3 point : {Vec3{0, 0, 0}, Vec3{2, 0, 0}, Vec3{2, 0, 3}}) {
        corners.emplace_back(&PlacedCorner(point));
    }
    Frame();
    ASSERT_NE(holder.mesh(), nullptr);
    ASSERT_EQ(holder.mesh()->vertexCount(), 3);
    EXPECT_TRUE(Near(holder.mesh()->vertices()[2], {2.0f, 3.0f, 0.0f}));

    captureGone = true;
    Frame();
    EXPECT_EQ(shape.lastBuiltCornersCount(), 0);
    EXPECT_TRUE(holder.mesh()->triangles().empty());
    EXPECT_TRUE(bridge.errors.empty());
}

// The base class is used without the overrides above, and having no corner source counts as a
// normal state, not an error.
TEST_F(ProceduralShapeTest, WithoutCaptureControllerThereIsNothingToBuild) {
    platform::SceneObject& floor = scene().CreateObject("PlainFloor");
    auto& plainHolder = floor.AddComponent<platform::MeshFilter>();
    floor.AddComponent<ProceduralShape>().MeshFilter = &plainHolder;
    Frames(2);
    EXPECT_EQ(plainHolder.mesh(), nullptr);
    EXPECT_TRUE(bridge.errors.empty());
}

}  // namespace
}  // namespace orrin
