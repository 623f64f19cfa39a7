#pragma once

#include <array>
#include <vector>

#include "sim/Room.h"
#include "sim/Vec2.h"
#include "sim/Vec3.h"

namespace orrin::sim {

enum class RoomSurface { None, Wall, Floor, Ceiling, Table };

// Where a ray met the true room. Room coordinates throughout: x and z the floor's, y the height
// above the floor.
struct RoomHit {
    RoomSurface surface = RoomSurface::None;
    int index = -1;         // the wall's or the table's
    double distance = 0.0;  // along the ray's unit direction
    Vec3 point;
    // The surface's normal on the side the ray came from: its dot product with the ray is the
    // negative cosine of the angle of incidence.
    Vec3 normal;
    double along = 0.0;  // walls: metres from the wall's first corner
};

// Casts rays from one origin against the true room as a depth sensor sees it: the walls from
// floor to ceiling, the floor and the ceiling inside the room's outline, and the table tops
// (both faces). Openings are closed surfaces of their walls. What depends on the origin alone
// is worked out once by MoveTo, so a whole image of rays shares it.
class RoomRayCaster {
public:
    explicit RoomRayCaster(const Room& room);

    // Rays start at `origin` from now on.
    void MoveTo(Vec3 origin);
    // As MoveTo(origin), for rays that go no wider than the pyramid of the four `edges` (in
    // order round it): walls and table tops wholly outside it are left out, which changes no
    // ray's hit.
    void MoveTo(Vec3 origin, const std::array<Vec3, 4>& edges);
    // The nearest surface along the unit `direction`; surface None when the ray meets nothing.
    RoomHit Cast(Vec3 direction) const;

private:
    struct WallSegment {
        Vec2 start;
        Vec2 edge;  // end - start
        Vec2 inward;
        double length = 0.0;
        // For the current origin: the start seen from it, and its cross product with the edge.
        Vec2 toStart;
        double crossToStart = 0.0;
        bool inView = true;
    };
    struct TableTop {
        const Table* table = nullptr;
        Vec2 low;
        Vec2 high;
        bool inView = true;
    };

    void CastWalls(Vec3 direction, RoomHit& best) const;
    // A level surface at `height`; `outline` null when the origin's being inside the room
    // settles it (a nearer wall would have stopped the ray otherwise).
    void CastLevel(Vec3 direction, double height, const std::vector<Vec2>* outline,
                   RoomSurface surface, int index, RoomHit& best) const;

    const Room& room_;
    std::vector<WallSegment> walls_;
    std::vector<TableTop> tables_;
    Vec3 origin_;
    bool originInside_ = false;
};

}  // namespace orrin::sim
