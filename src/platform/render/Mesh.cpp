#include "platform/render/Mesh.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/runtime/Player.h"

namespace orrin::platform {
namespace {

// Meshes can exist without a running player, so the line is logged only when there is one. The
// constant false lets a setter log and fail in one return statement.
bool Refuse(const std::string& line) {
    if (Player* player = Player::TryCurrent()) {
        player->LogError(line);
    }
    return false;
}

// The -1 for no triangles is below any vertex count, so a mesh without triangles accepts every
// vertex list, even an empty one.
int HighestIndex(const std::vector<int>& triangles) {
    return triangles.empty() ? -1 : *std::max_element(triangles.begin(), triangles.end());
}

}  // namespace

bool Mesh::SetVertices(std::vector<Vec3> vertices) {
    const int highest = HighestIndex(triangles_);
    if (highest >= static_cast<int>(vertices.size())) {
        return Refuse("Mesh.vertices: " + std::to_string(vertices.size()) +
                      " vertices are fewer than the triangles use (index " +
                      std::to_string(highest) + ")");
    }
    vertices_ = std::move(vertices);
    ++version_;
    if (uv_.size() != vertices_.size()) {
        uv_.clear();
    }
    if (normals_.size() != vertices_.size()) {
        normals_.clear();
    }
    RecalculateBounds();
    return true;
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        return Refuse("Mesh.triangles: " + std::to_string(triangles.size()) +
                      " indices do not make whole triangles");
    }
    const auto outside = std::find_if(triangles.begin(), triangles.end(), [this](int index) {
        return index < 0 || index >= vertexCount();
    });
    if (outside != triangles.end()) {
        return Refuse("Mesh.triangles: index " + std::to_string(*outside) + " is outside the " +
                      std::to_string(vertexCount()) + " vertices");
    }
    triangles_ = std::move(triangles);
    ++version_;
    return true;
}

bool Mesh::SetUVs(std::vector<Vec2> uv) {
    if (!uv.empty() && uv.size() != vertices_.size()) {
        return Refuse("Mesh.uv: " + std::to_string(uv.size()) + " coordinates for " +
                      std::to_string(vertices_.size()) + " vertices");
    }
    uv_ = std::move(uv);
    ++version_;
    return true;
}

bool Mesh::SetNormals(std::vector<Vec3> normals) {
    if (!normals.empty() && normals.size() != vertices_.size()) {
        return Refuse("Mesh.normals: " + std::to_string(normals.size()) + " normals for " +
                      std::to_string(vertices_.size()) + " vertices");
    }
    normals_ = std::move(normals);
    ++version_;
    return true;
}

void Mesh::Clear() {
    vertices_.clear();
    triangles_.clear();
    uv_.clear();
    normals_.clear();
    bounds_ = Bounds();
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vec3 lo = vertices_.front();
    Vec3 hi = vertices_.front();
    for (const Vec3& vertex : vertices_) {
        lo = Vec3::Min(lo, vertex);
        hi = Vec3::Max(hi, vertex);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    std::vector<Vec3> sums(vertices_.size(), Vec3::zero());
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const auto a = static_cast<std::size_t>(triangles_[i]);
        const auto b = static_cast<std::size_t>(triangles_[i + 1]);
        const auto c = static_cast<std::size_t>(triangles_[i + 2]);
        // The cross product's length is twice the area: larger faces weigh more.
        const Vec3 face = Vec3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    for (Vec3& sum : sums) {
        // Not Vec3::normalized: its cut-off would zero the normals of millimetre-sized faces.
        const float length = sum.magnitude();
        sum = length > 0.0f ? sum / length : Vec3::zero();
    }
    normals_ = std::move(sums);
    ++version_;
}

}  // namespace orrin::platform
