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
