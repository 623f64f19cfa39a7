#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sim/Vec2.h"
#include "sim/Vec3.h"

namespace orrin::sim {

enum class OpeningKind { Door, DoubleDoor, Window, Outlet, Heater };

// Something in a wall, measured along the wall from its first corner.
struct Opening {
    OpeningKind kind = OpeningKind::Door;
    int wall = 0;
    double offset = 0.0;  // metres from the wall's first corner to the near edge
    double width = 0.0;
    double bottom = 0.0;  // metres above the floor
    double top = 0.0;
    // The symbol the user chooses for it in the module's catalogue; empty: the category's first.
    std::string symbol;

    // Doors are captured as two corners, one at each jamb.
    bool IsDoor() const;
};

// A table top: a horizontal surface the AR tracking finds besides the floor.
struct Table {
    std::vector<Vec2> corners;
    double top = 0.0;  // metres above the floor
};

// Where the device starts: its position is the origin of the tracked space.
struct StartPose {
    double x = 0.0;
    double z = 0.0;
    double eye = 1.5;  // camera height above the floor
};

// A corner the hand capture should produce, in placing order.
struct ExpectedCorner {
    Vec2 position;
    bool isStartingDoor = false;
    bool isEndingDoor = false;
};

// The true room: a floor polygon (counter-clockwise seen from above, wall i from corner i to
// corner i + 1), a ceiling height, the openings in the walls and the tables. Room coordinates
// are the file's; the module's world is the same axes moved so that the start pose is the
// origin and the floor lies at y = -eye.
class Room {
public:
    std::string name;
    double height = 2.5;
    std::vector<Vec2> corners;
    std::vector<Opening> openings;
    std::vector<Table> tables;
    StartPose start;

    int WallCount() const;
    Vec2 WallStart(int wall) const;
    Vec2 WallEnd(int wall) const;
    double WallLength(int wall) const;
    Vec2 WallDirection(int wall) const;
    // The unit normal of a wall that points into the room.
    Vec2 WallInward(int wall) const;
    Vec2 PointOnWall(int wall, double offset) const;

    // The true corners with each door's two jambs inserted after the corner its wall starts at,
    // in order along the wall: what a careful user marks by hand, beginning at the room's corner
    // `firstCorner`.
    std::vector<ExpectedCorner> ExpectedCorners(int firstCorner = 0) const;

    // A room point at `heightAboveFloor` in the module's world, and back.
    Vec3 ToWorld(Vec2 point, double heightAboveFloor) const;
    Vec2 FromWorld(Vec3 world) const;

    static std::string_view KindName(OpeningKind kind);
};

}  // namespace orrin::sim
