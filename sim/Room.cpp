#include "sim/Room.h"

#include <algorithm>

namespace orrin::sim {

bool Opening::IsDoor() const {
    return kind == OpeningKind::Door || kind == OpeningKind::DoubleDoor;
}

int Room::WallCount() const {
    return static_cast<int>(corners.size());
}

Vec2 Room::WallStart(int wall) const {
    return corners[static_cast<size_t>(wall)];
}

Vec2 Room::WallEnd(int wall) const {
    // The modulo ends the last wall at corner 0.
    return corners[static_cast<size_t>((wall + 1) % WallCount())];
}

double Room::WallLength(int wall) const {
    return Vec2::Distance(WallStart(wall), WallEnd(wall));
}

Vec2 Room::WallDirection(int wall) const {
    return (WallEnd(wall) - WallStart(wall)).Normalized();
}

Vec2 Room::WallInward(int wall) const {
    // Counter-clockwise seen from above, the room lies to the left of every wall.
    return WallDirection(wall).Left();
}

Vec2 Room::PointOnWall(int wall, double offset) const {
    return WallStart(wall) + WallDirection(wall) * offset;
}

std::vector<ExpectedCorner> Room::ExpectedCorners(int firstCorner) const {
    std::vector<ExpectedCorner> expected;
    for (int step = 0; step < WallCount(); ++step) {
        const int wall = (firstCorner + step) % WallCount();
        expected.push_back({WallStart(wall), false, false});
        std::vector<const Opening*> doors;
        for (const Opening& opening : openings) {
            if (opening.wall == wall && opening.IsDoor()) {
                doors.push_back(&opening);
            }
        }
        std::sort(doors.begin(), doors.end(),
                  [](const Opening* a, const Opening* b) { return a->offset < b->offset; });
        for (const Opening* door : doors) {
            expected.push_back({PointOnWall(wall, door->offset), true, false});
            expected.push_back({PointOnWall(wall, door->offset + door->width), false, true});
        }
    }
    return expected;
}

Vec3 Room::ToWorld(Vec2 point, double heightAboveFloor) const {
    // With eye = 1.5 a floor point gets y = -1.5, and a point at camera height gets y = 0.
    return {point.x - start.x, heightAboveFloor - start.eye, point.z - start.z};
}

Vec2 Room::FromWorld(Vec3 world) const {
    // Undoes the shift of ToWorld in x and z; the height is dropped.
    return {world.x + start.x, world.z + start.z};
}

std::string_view Room::KindName(OpeningKind kind) {
    switch (kind) {
        case OpeningKind::Door:
            return "door";
        case OpeningKind::DoubleDoor:
            return "double_door";
        case OpeningKind::Window:
            return "window";
        case OpeningKind::Outlet:
            return "outlet";
        case OpeningKind::Heater:
            return "heater";
    }
    // Reached only by a value outside the enumeration.
    return "door";
}

}  // namespace orrin::sim
