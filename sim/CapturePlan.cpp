#include "sim/CapturePlan.h"

#include <cmath>

#include "sim/Polygon.h"

namespace orrin::sim {

namespace {
constexpr double kStandStep = 0.05;
// How far a user steps aside from straight back when a wall comes too close there.
constexpr double kMostAside = 0.6;
}  // namespace

CapturePlan::CapturePlan(const Room& room, int firstCorner)
    : room_(room), firstCorner_(firstCorner) {
    // Expected corners come wall by wall: each wall's corner, then its doors' jambs.
    const std::vector<ExpectedCorner> expected = room.ExpectedCorners(firstCorner);
    int wall = firstCorner - 1;
    for (const ExpectedCorner& corner : expected) {
        const bool isDoor = corner.isStartingDoor || corner.isEndingDoor;
        Vec2 inward;
        if (isDoor) {
            inward = room.WallInward(wall);
        } else {
            wall = (wall + 1) % room.WallCount();
            const int previous = (wall + room.WallCount() - 1) % room.WallCount();
            inward = (room.WallInward(previous) + room.WallInward(wall)).Normalized();
        }
        corners_.push_back(
            {corner, isDoor, StandBack(corner.position, inward, kStandBack, kStandBackMin)});
    }

    for (int i = 1; i < room.WallCount(); ++i) {
        if (room.WallLength(i) > room.WallLength(heightWall_)) {
            heightWall_ = i;
        }
    }
    const Vec2 middle = room.PointOnWall(heightWall_, room.WallLength(heightWall_) / 2);
    heightStand_ = StandBack(middle, room.WallInward(heightWall_), kHeightStandBack, kStandBackMin);
    heightAim_ = {middle.x, room.height, middle.z};
}

std::vector<Vec2> CapturePlan::Path() const {
    std::vector<Vec2> path{{room_.start.x, room_.start.z}};
    for (const PlannedCorner& corner : corners_) {
        path.push_back(corner.stand);
    }
    path.push_back(corners_.front().stand);
    path.push_back(heightStand_);
    return path;
}

// The farthest place back along `inward`, up to `most`, that keeps clear of every wall; when
// none does (a door jamb close to a corner, a narrow room), the farthest a little to one side,
// as far from the point; `least` straight back when no place does.
Vec2 CapturePlan::StandBack(Vec2 point, Vec2 inward, double most, double least) const {
    for (double back = most; back >= least; back -= kStandStep) {
        if (IsClear(point + inward * back)) {
            return point + inward * back;
        }
    }
    const Vec2 side = inward.Left();
    for (double distance = most; distance >= least; distance -= kStandStep) {
        for (double aside = kStandStep; aside <= kMostAside && aside < distance;
             aside += kStandStep) {
            const double back = std::sqrt(distance * distance - aside * aside);
            for (const double sign : {1.0, -1.0}) {
                const Vec2 candidate = point + inward * back + side * (sign * aside);
                if (IsClear(candidate)) {
                    return candidate;
                }
            }
        }
    }
    return point + inward * least;
}

bool CapturePlan::IsClear(Vec2 place) const {
    return Polygon::Contains(room_.corners, place) &&
           Polygon::DistanceToEdges(room_.corners, place) >= kClearance;
}

}  // namespace orrin::sim
