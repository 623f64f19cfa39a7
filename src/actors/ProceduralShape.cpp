#include "actors/ProceduralShape.h"

#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>

#include "actors/CornerActor.h"
#include "bridge/CaptureCornerAttribute.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/runtime/Player.h"

namespace orrin {

using platform::Vec2;
using platform::Vec3;

namespace {

// Twice the signed area of the triangle: positive when a, b, c turn counter-clockwise.
float Turn(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Shoelace sum, positive for counter-clockwise order: the square (0,0), (1,0), (1,1), (0,1) sums
// to 2 and yields 1, the reverse order yields -1. The index j trails i by one and starts at the
// last point, which closes the outline.
float SignedArea(const std::vector<Vec2>& polygon) {
    float twice = 0.0f;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        twice += polygon[j].x * polygon[i].y - polygon[i].x * polygon[j].y;
    }
    return twice * 0.5f;
}

bool SamePoint(Vec2 a, Vec2 b) {
    return a.x == b.x && a.y == b.y;
}

// Inside or on the edge of the counter-clockwise triangle a, b, c. A point at one of the
// triangle's own corners (a repeated corner) does not count.
bool Blocks(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    if (SamePoint(p, a) || SamePoint(p, b) || SamePoint(p, c)) {
        return false;
    }
    return Turn(a, b, p) >= 0.0f && Turn(b, c, p) >= 0.0f && Turn(c, a, p) >= 0.0f;
}

class EarClipper {
public:
    // Clockwise input is walked backwards, so that in either case a positive turn marks a convex
    // corner.
    EarClipper(const std::vector<Vec2>& polygon, bool counterClockwise) : points_(polygon) {
        const int n = static_cast<int>(polygon.size());
        for (int i = 0; i < n; ++i) {
            remaining_.push_back(counterClockwise ? i : n - 1 - i);
        }
    }

    // Needs at least three points, which Triangulate checks. Each successful clip removes one
    // index, so the loop ends. The result is moved out, so an instance serves for one run.
    std::vector<int> Run() {
        while (remaining_.size() > 3) {
            if (!ClipOneEar()) {
                FinishAsFan();
                return std::move(triangles_);
            }
        }
        Emit(remaining_[0], remaining_[1], remaining_[2]);
        return std::move(triangles_);
    }

private:
    bool ClipOneEar() {
        const size_t count = remaining_.size();
        for (size_t i = 0; i < count; ++i) {
            const int prev = remaining_[(i + count - 1) % count];
            const int cur = remaining_[i];
            const int next = remaining_[(i + 1) % count];
            const float turn = Turn(points_[prev], points_[cur], points_[next]);
            // Dropping the corner changes its neighbours' turns, hence the return and a fresh scan
            // from the start rather than going on with stale neighbours.
            if (turn == 0.0f) {
                // A corner on a straight run (or a spike folding back) encloses nothing.
                remaining_.erase(remaining_.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
            if (turn > 0.0f && IsEmptyEar(prev, cur, next)) {
                Emit(prev, cur, next);
                remaining_.erase(remaining_.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }

    // Testing only the remaining corners is enough, since those already clipped no longer bound
    // the outline left to fill.
    bool IsEmptyEar(int prev, int cur, int next) const {
        for (int other : remaining_) {
            if (other != prev && other != cur && other != next &&
                Blocks(points_[other], points_[prev], points_[cur], points_[next])) {
                return false;
            }
        }
        return true;
    }

    void FinishAsFan() {
        for (size_t i = 1; i + 1 < remaining_.size(); ++i) {
            Emit(remaining_[0], remaining_[i], remaining_[i + 1]);
        }
    }

    // Stored clockwise: the mesh's front face is the one its corners run clockwise on.
    void Emit(int a, int b, int c) {
        // The turn is measured again because fan triangles can run either way. Swapping b and c
        // reverses a counter-clockwise triple, and a flat one, possible among the last three
        // corners, is dropped.
        const float turn = Turn(points_[a], points_[b], points_[c]);
        if (turn > 0.0f) {
            triangles_.insert(triangles_.end(), {a, c, b});
        } else if (turn < 0.0f) {
            triangles_.insert(triangles_.end(), {a, b, c});
        }
    }

    // Held by reference: the polygon has to outlive the clipper.
    const std::vector<Vec2>& points_;
    std::vector<int> remaining_;
    std::vector<int> triangles_;
};

}  // namespace

std::vector<int> ProceduralShape::Triangulate(const std::vector<Vec2>& polygon) {
    if (polygon.size() < 3) {
        return {};
    }
    const float area = SignedArea(polygon);
    // Overflowing or NaN coordinates end up here too, as a non-finite area has no usable sign.
    if (area == 0.0f || !std::isfinite(area)) {
        return {};
    }
    return EarClipper(polygon, area > 0.0f).Run();
}

void ProceduralShape::SetCorners(const std::vector<Vec3>& listCorners) {
    platform::MeshFilter* holder = MeshFilter.get();
    if (holder == nullptr) {
        player().LogError("ProceduralShape: no mesh holder on " + name());
        return;
    }
    std::vector<Vec2> outline;
    std::vector<Vec3> vertices;
    outline.reserve(listCorners.size());
    vertices.reserve(listCorners.size());
    for (const Vec3& corner : listCorners) {
        // The height y is not checked because the mesh drops it. Returning here leaves the
        // holder's present mesh in place.
        if (!std::isfinite(corner.x) || !std::isfinite(corner.z)) {
            player().LogError("ProceduralShape: refused a corner that is not a number");
            return;
        }
        outline.push_back({corner.x, corner.z});
        vertices.push_back({corner.x, corner.z, 0.0f});
    }

    auto mesh = std::make_shared<platform::Mesh>();
    mesh->name = "Floor";
    mesh->SetVertices(std::move(vertices));
    // Has to come before the outline is moved into the texture coordinates. With fewer than three
    // corners the triangle list is empty.
    mesh->SetTriangles(Triangulate(outline));
    mesh->SetUVs(std::move(outline));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    holder->SetMesh(std::move(mesh));
}

void ProceduralShape::Update() {
    const int count = CornersCount();
    if (count == lastUpdateCornersCount) {
        return;  // moving a corner alone does not reshape the floor
    }
    lastUpdateCornersCount = count;
    SetCorners(CornerPositions());
}

const CornerList* ProceduralShape::Corners() const {
    return PlacedCorners ? PlacedCorners() : nullptr;
}

int ProceduralShape::CornersCount() const {
    const CornerList* corners = Corners();
    return corners != nullptr ? static_cast<int>(corners->size()) : 0;
}

std::vector<Vec3> ProceduralShape::CornerPositions() const {
    std::vector<Vec3> positions;
    if (const CornerList* corners = Corners()) {
        for (const auto& corner : *corners) {
            if (corner) {
                positions.push_back(corner->CaptureCornerAttribute.Position);
            }
        }
    }
    return positions;
}

}  // namespace orrin
