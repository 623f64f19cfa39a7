#pragma once

#include <vector>

#include "sim/Room.h"
#include "sim/Vec2.h"
#include "sim/Vec3.h"

namespace orrin::sim {

// One corner the user marks and where they stand to mark it.
struct PlannedCorner {
    ExpectedCorner corner;
    bool isDoor = false;  // marked with the door button
    Vec2 stand;           // room coordinates
};

// Where a careful user goes in a room: for each expected corner in order from the room corner
// `firstCorner`, a place a step back into the room from it; and for the height, a place facing
// the middle of the longest wall and the point on that wall's top edge to aim at.
class CapturePlan {
public:
    explicit CapturePlan(const Room& room, int firstCorner = 0);

    int firstCorner() const { return firstCorner_; }
    const std::vector<PlannedCorner>& corners() const { return corners_; }
    Vec2 heightStand() const { return heightStand_; }
    // Room coordinates, y the height above the floor.
    Vec3 heightAim() const { return heightAim_; }
    int heightWall() const { return heightWall_; }
    // Every place in the order walked: the start, each corner, the first corner again, the
    // height place.
    std::vector<Vec2> Path() const;

    // How far back from a corner the user stands, at most and at least, and how close to any
    // wall they come.
    static constexpr double kStandBack = 1.0;
    static constexpr double kStandBackMin = 0.5;
    static constexpr double kClearance = 0.3;
    static constexpr double kHeightStandBack = 2.0;

private:
    Vec2 StandBack(Vec2 point, Vec2 inward, double most, double least) const;
    bool IsClear(Vec2 place) const;

    const Room& room_;
    int firstCorner_ = 0;
    std::vector<PlannedCorner> corners_;
    Vec2 heightStand_;
    Vec3 heightAim_;
    int heightWall_ = 0;
};

}  // namespace orrin::sim
