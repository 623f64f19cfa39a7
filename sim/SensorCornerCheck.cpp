#include "sim/SensorCornerCheck.h"

#include <cmath>

namespace orrin::sim {

namespace {

double SensorCheckFloorDistance(Vec3 a, Vec3 b) {
    return (a - b).HorizontalLength();
}

}  // namespace

std::optional<SensorCornerStatus> SensorCornerCheck::OnPress(std::optional<Vec3> position,
                                                             bool isDoor, Vec3 below) {
    if (!position || closed_) {
        return std::nullopt;
    }
    const Vec3 at = *position;
    if (corners_.size() >= 3 && std::fabs(at.x - corners_.front().position.x) +
                                        std::fabs(at.z - corners_.front().position.z) <
                                    kCloseDistance) {
        // The module hands the room over instead of adding a corner.
        closed_ = true;
        return SensorCornerStatus::Fine;
    }
    const bool doorOpen = !corners_.empty() && corners_.back().isStartingDoor;
    Corner corner{at, isDoor, isDoor && !doorOpen};
    std::optional<SensorCornerStatus> status;
    if (SensorCheckFloorDistance(at, below) > kMaxRange) {
        status = SensorCornerStatus::Undo;
    } else if (!corners_.empty() &&
               SensorCheckFloorDistance(at, corners_.back().position) < kDuplicateDistance) {
        status = SensorCornerStatus::Duplicate;
    } else if (isDoor && doorOpen &&
               SensorCheckFloorDistance(at, corners_.back().position) < kMinDoorWidth) {
        status = SensorCornerStatus::DoorTooNarrow;
    } else if (corner.isStartingDoor && corners_.empty()) {
        status = SensorCornerStatus::DoorBeforeWall;
    } else if (corner.isStartingDoor && corners_.back().isDoor &&
               SensorCheckFloorDistance(at, corners_.back().position) < kWallAfterDoorDistance) {
        status = SensorCornerStatus::WallAfterDoor;
    }
    if (!status) {
        for (size_t i = 0; i + 1 < corners_.size(); ++i) {
            if (SensorCheckFloorDistance(at, corners_[i].position) < kProbableDuplicateDistance) {
                status = SensorCornerStatus::ProbableDuplicate;
                break;
            }
        }
    }
    if (!status && corners_.size() == 1 && !secondCornerHelped_) {
        secondCornerHelped_ = true;
        status = SensorCornerStatus::SecondCornerHelp;
    }
    corners_.push_back(corner);
    return status.value_or(SensorCornerStatus::Fine);
}

void SensorCornerCheck::OnUndo() {
    if (!corners_.empty()) {
        corners_.pop_back();
    }
}

}  // namespace orrin::sim
