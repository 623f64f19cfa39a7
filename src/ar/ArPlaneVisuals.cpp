#include "ar/ArPlaneVisuals.h"

#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/physics/QuadCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"

namespace orrin::ar {

namespace {

constexpr float kOutlineWidth = 0.005f;
constexpr platform::Color kVeilColor{1.0f, 1.0f, 1.0f, 0.3f};

// A fan from the centroid over the boundary, facing the plane's up whichever way the host
// ordered the points. Plane outlines are convex, which a fan covers exactly.
void BuildMesh(platform::Mesh& mesh, std::span<const platform::Vec2> boundary) {
    // The boundary must not be empty, since the centroid divides by this count; Refresh checks
    // that before calling.
    const size_t count = boundary.size();
    platform::Vec2 centroid = platform::Vec2::zero();
    float twiceArea = 0.0f;  // positive when the points run counter-clockwise in (x, z)
    for (size_t i = 0; i < count; ++i) {
        const platform::Vec2& a = boundary[i];
        const platform::Vec2& b = boundary[(i + 1) % count];
        centroid += a;
        // Shoelace sum: the unit square (0,0), (1,0), (1,1), (0,1) adds 0 + 1 + 1 + 0 = 2, while
        // the reverse order gives -2.
        twiceArea += a.x * b.y - b.x * a.y;
    }
    centroid /= static_cast<float>(count);

    std::vector<platform::Vec3> vertices;
    std::vector<platform::Vec2> uv;
    vertices.reserve(count + 1);
    uv.reserve(count + 1);
    vertices.push_back({centroid.x, 0.0f, centroid.y});
    uv.push_back(centroid);
    for (const platform::Vec2& point : boundary) {
        vertices.push_back({point.x, 0.0f, point.y});
        uv.push_back(point);
    }
    std::vector<int> triangles;
    triangles.reserve(count * 3);
    for (size_t i = 0; i < count; ++i) {
        const int current = static_cast<int>(i + 1);
        // Vertex 0 is the centroid, so boundary point i is vertex i + 1. With 4 points the last
        // step, i = 3, joins vertex 4 back to vertex 1.
        const int next = static_cast<int>((i + 1) % count + 1);
        // Seen from above, counter-clockwise points make clockwise triangles only when walked
        // backwards.
        triangles.insert(triangles.end(),
                         {0, twiceArea > 0.0f ? next : current, twiceArea > 0.0f ? current : next});
    }
    // Clearing first keeps the old triangles from being paired with a new, possibly shorter,
    // vertex list.
    mesh.Clear();
    mesh.SetVertices(std::move(vertices));
    mesh.SetTriangles(std::move(triangles));
    mesh.SetUVs(std::move(uv));
    mesh.SetNormals(std::vector<platform::Vec3>(count + 1, platform::Vec3::up()));
}

}  // namespace

void ArPlaneVisuals::AddTo(platform::SceneObject& object) {
    auto& filter = object.AddComponent<platform::MeshFilter>();
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->name = "ARPlane mesh";
    filter.SetMesh(std::move(mesh));
    // A light veil, as an AR framework shows a plane: the camera picture stays visible under it.
    auto veil = std::make_shared<platform::Material>();
    veil->color = kVeilColor;
    object.AddComponent<platform::MeshRenderer>().SetMaterial(std::move(veil));
    auto& outline = object.AddComponent<platform::LineRenderer>();
    outline.loop = true;
    outline.useWorldSpace = false;
    outline.startWidth = kOutlineWidth;
    outline.endWidth = kOutlineWidth;
    object.AddComponent<platform::QuadCollider>();
}

void ArPlaneVisuals::Refresh(platform::SceneObject& object, platform::Vec2 size,
                             std::span<const platform::Vec2> boundary) {
    if (auto* filter = object.GetComponent<platform::MeshFilter>();
        filter != nullptr && filter->mesh() != nullptr && !boundary.empty()) {
        BuildMesh(*filter->mesh(), boundary);
    }
    if (auto* outline = object.GetComponent<platform::LineRenderer>()) {
        std::vector<platform::Vec3> points;
        points.reserve(boundary.size());
        for (const platform::Vec2& point : boundary) {
            points.push_back({point.x, 0.0f, point.y});
        }
        outline->SetPositions(points);
    }
    if (auto* collider = object.GetComponent<platform::QuadCollider>()) {
        collider->SetSize(size);
    }
}

}  // namespace orrin::ar
