#include "sim/CameraBackground.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>

namespace orrin::sim {

namespace {

using Color = std::array<float, 4>;

constexpr Color kFloor{0.62f, 0.50f, 0.38f, 1.0f};
constexpr Color kCeiling{0.93f, 0.93f, 0.91f, 1.0f};
constexpr Color kWall{0.86f, 0.84f, 0.79f, 1.0f};
constexpr Color kDoor{0.52f, 0.36f, 0.22f, 1.0f};
constexpr Color kWindow{0.63f, 0.80f, 0.93f, 1.0f};
constexpr Color kOutlet{0.98f, 0.98f, 0.98f, 1.0f};
constexpr Color kHeater{0.70f, 0.71f, 0.74f, 1.0f};
constexpr Color kTableTop{0.45f, 0.31f, 0.20f, 1.0f};
constexpr Color kTableSide{0.33f, 0.22f, 0.14f, 1.0f};

// Walls are shaded by where they face, so two walls meeting at a corner read apart.
constexpr Vec2 kLight{0.6, 0.8};

Color Shaded(Color color, double factor) {
    for (int i = 0; i < 3; ++i) {
        color[i] = static_cast<float>(color[i] * factor);
    }
    return color;
}

std::array<float, 3> Point(Vec3 p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

Color OpeningColor(OpeningKind kind) {
    switch (kind) {
        case OpeningKind::Door:
        case OpeningKind::DoubleDoor:
            return kDoor;
        case OpeningKind::Window:
            return kWindow;
        case OpeningKind::Outlet:
            return kOutlet;
        case OpeningKind::Heater:
            return kHeater;
    }
    return kWall;
}

double DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const double length2 = Vec2::Dot(ab, ab);
    const double t = length2 > 0.0 ? std::clamp(Vec2::Dot(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    return Vec2::Distance(p, a + ab * t);
}

double DistanceToPolygon(Vec2 p, const std::vector<Vec2>& corners) {
    double nearest = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < corners.size(); ++i) {
        nearest =
            std::min(nearest, DistanceToSegment(p, corners[i], corners[(i + 1) % corners.size()]));
    }
    return nearest;
}

}  // namespace

CameraBackground::CameraBackground(const Room& room) : start_{room.start.x, room.start.z} {
    for (const Vec2& corner : room.corners) {
        floor_.points.push_back(Point(room.ToWorld(corner, 0.0)));
        ceiling_.points.push_back(Point(room.ToWorld(corner, room.height)));
    }
    floor_.color = kFloor;
    ceiling_.color = kCeiling;
    for (int wall = 0; wall < room.WallCount(); ++wall) {
        AddWall(room, wall);
    }
    for (const Table& table : room.tables) {
        AddTable(room, table);
    }
    background_.inOrder = true;
}

render::WorldPolygon CameraBackground::Upright(const Room& room, Vec2 a, Vec2 b, double bottom,
                                               double top, Color color) const {
    return {{Point(room.ToWorld(a, bottom)), Point(room.ToWorld(b, bottom)),
             Point(room.ToWorld(b, top)), Point(room.ToWorld(a, top))},
            color};
}

void CameraBackground::AddWall(const Room& room, int wall) {
    WallShape shape{room.WallStart(wall), room.WallEnd(wall), {}};
    const double light = Vec2::Dot(room.WallInward(wall), kLight);
    shape.polygons.push_back(Upright(room, shape.start, shape.end, 0.0, room.height,
                                     Shaded(kWall, 0.86 + 0.12 * light)));
    for (const Opening& opening : room.openings) {
        if (opening.wall == wall) {
            shape.polygons.push_back(Upright(room, room.PointOnWall(wall, opening.offset),
                                             room.PointOnWall(wall, opening.offset + opening.width),
                                             opening.bottom, opening.top,
                                             OpeningColor(opening.kind)));
        }
    }
    walls_.push_back(std::move(shape));
}

void CameraBackground::AddTable(const Room& room, const Table& table) {
    TableShape shape;
    shape.corners = table.corners;
    double area = 0.0;
    for (size_t i = 0; i < table.corners.size(); ++i) {
        area += Vec2::Cross(table.corners[i], table.corners[(i + 1) % table.corners.size()]);
    }
    for (size_t i = 0; i < table.corners.size(); ++i) {
        const Vec2 a = table.corners[i];
        const Vec2 b = table.corners[(i + 1) % table.corners.size()];
        // Counter-clockwise, the table lies to the left of each side.
        const Vec2 left = (b - a).Normalized().Left();
        const Vec2 outward = area > 0.0 ? left * -1.0 : left;
        shape.sides.push_back({Upright(room, a, b, 0.0, table.top, kTableSide), a, outward});
        shape.top.points.push_back(Point(room.ToWorld(a, table.top)));
    }
    shape.top.color = kTableTop;
    tables_.push_back(std::move(shape));
}

const render::Background& CameraBackground::From(Vec3 eye) {
    // The walls and tables are kept in room coordinates.
    const Vec2 plan = start_ + Vec2{eye.x, eye.z};
    std::vector<render::WorldPolygon>& polygons = background_.polygons;
    polygons.clear();
    polygons.push_back(floor_);
    polygons.push_back(ceiling_);

    std::vector<size_t> order(walls_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::vector<double> distance(walls_.size());
    for (size_t i = 0; i < walls_.size(); ++i) {
        distance[i] = DistanceToSegment(plan, walls_[i].start, walls_[i].end);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return distance[a] > distance[b]; });
    for (size_t i : order) {
        polygons.insert(polygons.end(), walls_[i].polygons.begin(), walls_[i].polygons.end());
    }

    order.resize(tables_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    distance.resize(tables_.size());
    for (size_t i = 0; i < tables_.size(); ++i) {
        distance[i] = DistanceToPolygon(plan, tables_[i].corners);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return distance[a] > distance[b]; });
    for (size_t i : order) {
        // Of a box seen from above, the sides facing the eye and then the top: nothing of it
        // hides anything else of it drawn later.
        for (const TableSide& side : tables_[i].sides) {
            if (Vec2::Dot(plan - side.point, side.outward) > 0.0) {
                polygons.push_back(side.polygon);
            }
        }
        polygons.push_back(tables_[i].top);
    }
    return background_;
}

Vec3 CameraBackground::EyeOf(const float view[16]) {
    // view = [R | t]: the eye is -R^T t.
    Vec3 eye;
    double* out[3] = {&eye.x, &eye.y, &eye.z};
    for (int i = 0; i < 3; ++i) {
        double sum = 0.0;
        for (int j = 0; j < 3; ++j) {
            sum += static_cast<double>(view[i * 4 + j]) * view[12 + j];
        }
        *out[i] = -sum;
    }
    return eye;
}

}  // namespace orrin::sim
