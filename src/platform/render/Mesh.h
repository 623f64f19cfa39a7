#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace orrin::platform {

// Triangles over a list of vertices, in the local space of the object that shows them. A mesh is
// shared data (MeshFilter holds it by shared pointer), not a scene object.
//
// Triangles are index triples; their front face is the one from which the three corners run
// clockwise, so the face normal of (a, b, c) is normalized(Cross(b - a, c - a)) in our
// left-handed frame.
class Mesh {
public:
    std::string name;

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    const std::vector<Vec2>& uv() const { return uv_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    // Grows with every change to the vertices, triangles, uv or normals, so whoever keeps a copy
    // of the data (a host's renderer) knows when to take it again.
    uint32_t version() const { return version_; }

    // New vertices; the bounds follow them at once, as the engine recomputes them on every
    // vertex assignment. uv and normals that no longer match the count are dropped. Refused
    // (false, error line, nothing changes) when the current triangles use an index that the
    // new list does not have: call Clear first to rebuild a mesh with fewer vertices.
    bool SetVertices(std::vector<Vec3> vertices);
    // Refused when the count is not a multiple of three or an index is outside the vertices.
    bool SetTriangles(std::vector<int> triangles);
    // Refused unless there is one entry per vertex (or none, to remove them).
    bool SetUVs(std::vector<Vec2> uv);
    bool SetNormals(std::vector<Vec3> normals);

    // Removes vertices, triangles, uv and normals; the bounds become empty at the origin.
    void Clear();

    // The local box around every vertex; a zero box at the origin for a mesh without vertices.
    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Each vertex normal is the normalised sum of the face normals of the triangles that use it,
    // weighted by their areas; a vertex no triangle uses gets a zero normal.
    void RecalculateNormals();

private:
    std::vector<Vec3> vertices_;
    std::vector<int> triangles_;
    std::vector<Vec2> uv_;
    std::vector<Vec3> normals_;
    Bounds bounds_;
    uint32_t version_ = 1;
};

}  // namespace orrin::platform
