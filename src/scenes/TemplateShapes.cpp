/*
 * Generates the templates' simple meshes in code and gives objects a mesh and material to show.
 * Each shape function fills a local MeshBuilder with rectangles, boxes or fans, then calls its
 * Build once to turn the collected lists into a mesh. Which side of a surface is visible depends
 * on the order of its axes or points, so that order matters throughout. Every call returns a new
 * mesh or material, so a caller that wants sharing must keep the pointer.
 */
#include "scenes/TemplateShapes.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"

namespace orrin {

using platform::Mesh;
using platform::Vec2;
using platform::Vec3;

namespace {

// Twelve sides make steps of 30 degrees, for the rings and the rod alike.
constexpr int kRoundSides = 12;
constexpr float kTwoPi = 6.28318530717958647692f;
// How thick the flat marks are, against their one-unit width.
constexpr float kMarkThickness = 0.02f;
// The width of the strokes in Cross and RightAngle, a tenth of their length.
constexpr float kMarkStroke = 0.1f;

// Collects triangles; the front of each is the side its corners run clockwise on.
class MeshBuilder {
public:
    // A rectangle around `center` spanning ±u and ±v; its normal is Cross(u, v).
    void Face(Vec3 center, Vec3 u, Vec3 v) {
        // Indices count from the start of the whole mesh, so they are offset by the vertices
        // already there. The third face of a box starts at 8 and adds the triangles 8, 10, 9 and
        // 8, 11, 10.
        const int first = static_cast<int>(vertices_.size());
        vertices_.insert(vertices_.end(),
                         {center - u - v, center - u + v, center + u + v, center + u - v});
        // The first texture coordinate grows along u and the second along v, so swapping u and v
        // to turn a face round also swaps its texture axes.
        uv_.insert(uv_.end(), {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
        triangles_.insert(triangles_.end(),
                          {first, first + 2, first + 1, first, first + 3, first + 2});
    }

    // In each pair below, Cross(u, v) points away from the centre: y, z gives +x, and z, y gives
    // -x. Swapping a pair would turn that face inwards. Faces share no vertices, so a box has 24
    // vertices and 36 indices.
    void Box(Vec3 center, Vec3 size) {
        const Vec3 x{size.x * 0.5f, 0.0f, 0.0f};
        const Vec3 y{0.0f, size.y * 0.5f, 0.0f};
        const Vec3 z{0.0f, 0.0f, size.z * 0.5f};
        Face(center + x, y, z);
        Face(center - x, z, y);
        Face(center + y, z, x);
        Face(center - y, x, z);
        Face(center + z, x, y);
        Face(center - z, y, x);
    }

    // A fan around `center` through the points, each triangle facing Cross(b - a, c - a).
    void Fan(Vec3 center, const std::vector<Vec3>& ring) {
        const int hub = Add(center, {0.5f, 0.5f});
        const int first = static_cast<int>(vertices_.size());
        for (const Vec3& point : ring) {
            // Texture coordinates are the x and z position moved by half a unit, not scaled to the
            // radius: a rim of radius 0.5 fills 0 to 1, while radius 1 would run from -0.5 to 1.5.
            Add(point, {point.x + 0.5f, point.z + 0.5f});
        }
        const int count = static_cast<int>(ring.size());
        for (int i = 0; i < count; ++i) {
            // The remainder closes the fan: with 12 points the last triangle joins point 11 to
            // point 0. An empty ring adds the hub but no triangle.
            triangles_.insert(triangles_.end(), {hub, first + i, first + (i + 1) % count});
        }
    }

    // Moves the collected lists out, so a builder is used for one mesh only. Normals and bounds
    // come last because they are worked out from the data set before them.
    std::shared_ptr<Mesh> Build(std::string name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = std::move(name);
        mesh->SetVertices(std::move(vertices_));
        mesh->SetTriangles(std::move(triangles_));
        mesh->SetUVs(std::move(uv_));
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        return mesh;
    }

private:
    int Add(Vec3 point, Vec2 uv) {
        vertices_.push_back(point);
        uv_.push_back(uv);
        return static_cast<int>(vertices_.size()) - 1;
    }

    std::vector<Vec3> vertices_;
    std::vector<int> triangles_;
    std::vector<Vec2> uv_;
};

// Points round the y axis at height y, turning clockwise seen from above.
std::vector<Vec3> Ring(float radius, float y) {
    std::vector<Vec3> ring;
    for (int i = 0; i < kRoundSides; ++i) {
        const float angle = kTwoPi * static_cast<float>(i) / kRoundSides;
        // Point 0 lies on +z and point 3 on +x. This direction is what makes a Fan over the ring
        // face up.
        ring.push_back({radius * std::sin(angle), y, radius * std::cos(angle)});
    }
    return ring;
}

}  // namespace

std::shared_ptr<Mesh> TemplateShapes::Box(float sizeX, float sizeY, float sizeZ) {
    MeshBuilder builder;
    builder.Box(Vec3::zero(), {sizeX, sizeY, sizeZ});
    return builder.Build("Box");
}

std::shared_ptr<Mesh> TemplateShapes::Quad() {
    MeshBuilder builder;
    // Cross of +y and +x is -z, the side the quad faces.
    builder.Face(Vec3::zero(), {0.0f, 0.5f, 0.0f}, {0.5f, 0.0f, 0.0f});
    return builder.Build("Quad");
}

std::shared_ptr<Mesh> TemplateShapes::Plane() {
    MeshBuilder builder;
    builder.Face(Vec3::zero(), {0.0f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.0f});
    return builder.Build("Plane");
}

std::shared_ptr<Mesh> TemplateShapes::Disc(float diameter) {
    MeshBuilder builder;
    builder.Fan(Vec3::zero(), Ring(diameter * 0.5f, 0.0f));
    return builder.Build("Disc");
}

std::shared_ptr<Mesh> TemplateShapes::RodAlongX() {
    MeshBuilder builder;
    const float half = 0.5f;
    const float radius = 0.5f;
    // Half the width of one side: 0.5 * tan(15 degrees) is about 0.134, so neighbouring sides meet
    // exactly at their edges. The flats lie 0.5 from the axis and the edges about 0.518.
    const float side = radius * std::tan(kTwoPi / (2.0f * kRoundSides));
    for (int i = 0; i < kRoundSides; ++i) {
        const float angle = kTwoPi * static_cast<float>(i) / kRoundSides;
        const Vec3 out{0.0f, std::cos(angle), std::sin(angle)};
        const Vec3 along{0.0f, -std::sin(angle), std::cos(angle)};
        // Cross(along, x) equals `out`, so each side faces away from the axis. The two ends get no
        // faces.
        builder.Face(out * radius, along * side, Vec3{half, 0.0f, 0.0f});
    }
    return builder.Build("Rod");
}

std::shared_ptr<Mesh> TemplateShapes::Cone() {
    MeshBuilder builder;
    std::vector<Vec3> rim = Ring(0.5f, 1.0f);
    // The rim is walked backwards here so that the slanted side faces outwards and down; the lid
    // below keeps the ring's own order and faces up.
    builder.Fan(Vec3::zero(), std::vector<Vec3>(rim.rbegin(), rim.rend()));
    builder.Fan({0.0f, 1.0f, 0.0f}, rim);
    return builder.Build("Cone");
}

std::shared_ptr<Mesh> TemplateShapes::Cross() {
    MeshBuilder builder;
    builder.Box(Vec3::zero(), {1.0f, kMarkThickness, kMarkStroke});
    builder.Box(Vec3::zero(), {kMarkStroke, kMarkThickness, 1.0f});
    return builder.Build("Cross");
}

std::shared_ptr<Mesh> TemplateShapes::RightAngle() {
    MeshBuilder builder;
    // The corner of the mark sits at the origin, with arms from 0 to 1 along +x and +z and strokes
    // from 0 to 0.1. The mesh is therefore placed and turned by its corner, not its middle.
    builder.Box({0.5f, 0.0f, kMarkStroke * 0.5f}, {1.0f, kMarkThickness, kMarkStroke});
    builder.Box({kMarkStroke * 0.5f, 0.0f, 0.5f}, {kMarkStroke, kMarkThickness, 1.0f});
    return builder.Build("RightAngle");
}

std::shared_ptr<platform::Material> TemplateShapes::Colored(platform::Color color) {
    auto material = std::make_shared<platform::Material>();
    material->color = color;
    return material;
}

platform::MeshRenderer& TemplateShapes::ShowMesh(platform::SceneObject& object,
                                                 std::shared_ptr<Mesh> mesh,
                                                 std::shared_ptr<platform::Material> material) {
    object.AddComponent<platform::MeshFilter>().SetMesh(std::move(mesh));
    auto& renderer = object.AddComponent<platform::MeshRenderer>();
    renderer.SetMaterial(std::move(material));
    return renderer;
}

}  // namespace orrin
