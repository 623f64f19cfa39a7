#pragma once

#include <array>
#include <vector>

#include "orrin_render/FrameRenderer.h"
#include "sim/Room.h"
#include "sim/Vec2.h"
#include "sim/Vec3.h"

namespace orrin::sim {

// The simulated camera image: the true room — floor, ceiling, the walls with their doors,
// windows, outlets and heaters, and the tables — as flat-coloured polygons in the module's
// world, ordered back to front for the eye that looks at them. The renderer has no depth buffer,
// so the order is the room's own: floor and ceiling first (from inside they hide nothing), then
// the walls from the farthest to the nearest, each with what is set in it, then the tables.
// Tables come after every wall, which is wrong only where a wall juts between the eye and a
// table.
class CameraBackground {
public:
    explicit CameraBackground(const Room& room);

    // The room seen from `eye` (the module's world); valid until the next call.
    const render::Background& From(Vec3 eye);

    // Where the camera whose world-to-camera matrix is `view` (column-major) stands.
    static Vec3 EyeOf(const float view[16]);

private:
    struct WallShape {
        Vec2 start;
        Vec2 end;
        std::vector<render::WorldPolygon> polygons;  // the wall, then what is set in it
    };
    struct TableSide {
        render::WorldPolygon polygon;
        Vec2 point;    // one end of the side, on the floor plan
        Vec2 outward;  // its normal away from the table
    };
    struct TableShape {
        std::vector<Vec2> corners;
        render::WorldPolygon top;
        std::vector<TableSide> sides;
    };

    void AddWall(const Room& room, int wall);
    void AddTable(const Room& room, const Table& table);
    render::WorldPolygon Upright(const Room& room, Vec2 a, Vec2 b, double bottom, double top,
                                 std::array<float, 4> color) const;

    Vec2 start_;  // the world's origin in room coordinates
    render::WorldPolygon floor_;
    render::WorldPolygon ceiling_;
    std::vector<WallShape> walls_;
    std::vector<TableShape> tables_;
    render::Background background_;
};

}  // namespace orrin::sim
