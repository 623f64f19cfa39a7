#include "sim/RoomRayCaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orrin::sim {

namespace {

// Hits nearer than this are the ray's own surface (a camera resting on a wall sees past it).
constexpr double kNearest = 1e-6;

// Even-odd rule with a ray towards +x. Points on an edge fall either way: a ray that meets the
// floor right at a wall's foot meets the wall there too.
bool InsideOutline(const std::vector<Vec2>& outline, Vec2 p) {
    bool inside = false;
    const size_t n = outline.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = outline[i];
        const Vec2 b = outline[j];
        if ((a.z > p.z) != (b.z > p.z) && p.x < a.x + (p.z - a.z) * (b.x - a.x) / (b.z - a.z)) {
            inside = !inside;
        }
    }
    return inside;
}

double Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The pyramid's faces as inward normals through its apex, the forward direction last.
std::array<Vec3, 5> PyramidFaces(const std::array<Vec3, 4>& edges) {
    const Vec3 forward = edges[0] + edges[1] + edges[2] + edges[3];
    std::array<Vec3, 5> faces;
    for (size_t i = 0; i < 4; ++i) {
        const Vec3 normal = Cross(edges[i], edges[(i + 1) % 4]);
        faces[i] = Dot(normal, forward) < 0.0 ? normal * -1.0 : normal;
    }
    faces[4] = forward;
    return faces;
}

// Whether all the points lie behind one face (seen from `apex`).
template <size_t N>
bool OutsidePyramid(const std::array<Vec3, 5>& faces, Vec3 apex,
                    const std::array<Vec3, N>& points) {
    for (const Vec3& face : faces) {
        bool allOutside = true;
        for (const Vec3& point : points) {
            if (Dot(face, point - apex) >= 0.0) {
                allOutside = false;
                break;
            }
        }
        if (allOutside) {
            return true;
        }
    }
    return false;
}

}  // namespace

RoomRayCaster::RoomRayCaster(const Room& room) : room_(room) {
    for (int wall = 0; wall < room.WallCount(); ++wall) {
        WallSegment segment;
        segment.start = room.WallStart(wall);
        segment.edge = room.WallEnd(wall) - segment.start;
        segment.inward = room.WallInward(wall);
        segment.length = segment.edge.Length();
        walls_.push_back(segment);
    }
    for (const Table& table : room.tables) {
        TableTop top;
        top.table = &table;
        top.low = top.high = table.corners.front();
        for (Vec2 corner : table.corners) {
            top.low = {std::min(top.low.x, corner.x), std::min(top.low.z, corner.z)};
            top.high = {std::max(top.high.x, corner.x), std::max(top.high.z, corner.z)};
        }
        tables_.push_back(top);
    }
}

void RoomRayCaster::MoveTo(Vec3 origin) {
    origin_ = origin;
    const Vec2 from{origin.x, origin.z};
    for (WallSegment& wall : walls_) {
        wall.toStart = wall.start - from;
        wall.crossToStart = Vec2::Cross(wall.toStart, wall.edge);
    }
    originInside_ = origin.y > 0.0 && origin.y < room_.height && InsideOutline(room_.corners, from);
    for (WallSegment& wall : walls_) {
        wall.inView = true;
    }
    for (TableTop& top : tables_) {
        top.inView = true;
    }
}

void RoomRayCaster::MoveTo(Vec3 origin, const std::array<Vec3, 4>& edges) {
    MoveTo(origin);
    const std::array<Vec3, 5> faces = PyramidFaces(edges);
    for (WallSegment& wall : walls_) {
        const Vec2 end = wall.start + wall.edge;
        const std::array<Vec3, 4> corners{
            Vec3{wall.start.x, 0.0, wall.start.z}, Vec3{wall.start.x, room_.height, wall.start.z},
            Vec3{end.x, 0.0, end.z}, Vec3{end.x, room_.height, end.z}};
        wall.inView = !OutsidePyramid(faces, origin, corners);
    }
    // A table top's bounding rectangle stands for it.
    for (TableTop& top : tables_) {
        const double y = top.table->top;
        const std::array<Vec3, 4> corners{
            Vec3{top.low.x, y, top.low.z}, Vec3{top.high.x, y, top.low.z},
            Vec3{top.high.x, y, top.high.z}, Vec3{top.low.x, y, top.high.z}};
        top.inView = !OutsidePyramid(faces, origin, corners);
    }
}

RoomHit RoomRayCaster::Cast(Vec3 direction) const {
    RoomHit best;
    best.distance = std::numeric_limits<double>::infinity();
    CastWalls(direction, best);
    const std::vector<Vec2>* outline = originInside_ ? nullptr : &room_.corners;
    if (direction.y < 0.0) {
        CastLevel(direction, 0.0, outline, RoomSurface::Floor, -1, best);
    } else {
        CastLevel(direction, room_.height, outline, RoomSurface::Ceiling, -1, best);
    }
    for (size_t i = 0; i < tables_.size(); ++i) {
        if (!tables_[i].inView) {
            continue;
        }
        CastLevel(direction, tables_[i].table->top, &tables_[i].table->corners, RoomSurface::Table,
                  static_cast<int>(i), best);
    }
    if (best.surface == RoomSurface::None) {
        best.distance = 0.0;
    }
    return best;
}

// Each wall is a vertical rectangle over its floor segment, from the floor to the ceiling.
void RoomRayCaster::CastWalls(Vec3 direction, RoomHit& best) const {
    const Vec2 ahead{direction.x, direction.z};
    for (size_t i = 0; i < walls_.size(); ++i) {
        const WallSegment& wall = walls_[i];
        if (!wall.inView) {
            continue;
        }
        // distance = crossToStart / denominator and fraction = crossAhead / denominator, tested
        // without dividing until the wall is hit.
        // Spelt out: this runs for every wall and every pixel of a depth image.
        double denominator = ahead.x * wall.edge.z - ahead.z * wall.edge.x;
        double crossToStart = wall.crossToStart;
        double crossAhead = wall.toStart.x * ahead.z - wall.toStart.z * ahead.x;
        if (denominator < 0.0) {
            denominator = -denominator;
            crossToStart = -crossToStart;
            crossAhead = -crossAhead;
        }
        if (denominator < 1e-12) {
            continue;  // running along the wall: it is seen edge on, not hit
        }
        if (!(crossToStart > kNearest * denominator &&
              crossToStart < best.distance * denominator) ||
            crossAhead < 0.0 || crossAhead > denominator) {
            continue;
        }
        const double distance = crossToStart / denominator;
        const double fraction = crossAhead / denominator;
        const double height = origin_.y + direction.y * distance;
        if (height < 0.0 || height > room_.height) {
            continue;
        }
        const bool fromInside = ahead.x * wall.inward.x + ahead.z * wall.inward.z < 0.0;
        const Vec2 facing = fromInside ? wall.inward : wall.inward * -1.0;
        best.surface = RoomSurface::Wall;
        best.index = static_cast<int>(i);
        best.distance = distance;
        best.point = {origin_.x + direction.x * distance, height,
                      origin_.z + direction.z * distance};
        best.normal = {facing.x, 0.0, facing.z};
        best.along = fraction * wall.length;
    }
}

void RoomRayCaster::CastLevel(Vec3 direction, double height, const std::vector<Vec2>* outline,
                              RoomSurface surface, int index, RoomHit& best) const {
    if (direction.y == 0.0) {
        return;
    }
    const double distance = (height - origin_.y) / direction.y;
    if (!(distance > kNearest && distance < best.distance)) {
        return;
    }
    const Vec2 at{origin_.x + direction.x * distance, origin_.z + direction.z * distance};
    if (surface == RoomSurface::Table) {
        const TableTop& top = tables_[static_cast<size_t>(index)];
        if (at.x < top.low.x || at.x > top.high.x || at.z < top.low.z || at.z > top.high.z) {
            return;
        }
    }
    if (outline != nullptr && !InsideOutline(*outline, at)) {
        return;
    }
    best.surface = surface;
    best.index = index;
    best.distance = distance;
    best.point = {at.x, height, at.z};
    best.normal = {0.0, direction.y < 0.0 ? 1.0 : -1.0, 0.0};
    best.along = 0.0;
}

}  // namespace orrin::sim
