#pragma once

#include <optional>
#include <vector>

#include "sim/Vec3.h"

namespace orrin::sim {

// What the sensor-capture host answers about a corner the user added (the "Status" of its
// type-7 message).
enum class SensorCornerStatus {
    Fine = 1,               // taken as it is: a code the module acts on with nothing
    Undo = 2,               // too far away to be trusted: the module removes it
    DoorBeforeWall = 3,     // a door begun before any wall: the room's first corner is a door jamb
    WallAfterDoor = 4,      // a door begun right at the end of the last one, with no wall between
    DoorTooNarrow = 5,      // the door it ends is narrower than kMinDoorWidth: removed
    Duplicate = 6,          // on top of a corner already placed: removed
    ProbableDuplicate = 7,  // near a corner placed earlier than the last one
    SecondCornerHelp = 8,   // the second corner, the first time one is placed
};

// The host's own record of the corners, kept from its tracking alone: each press's point where
// the centre ray met the floor, whether it was a door jamb, and the checks that answer it. It
// follows the module's door rule (a door press starts a door unless the last corner starts one,
// then it ends it) and the module's undo, which the host hears of through "onUndoClick": a
// corner whose answer asks for undo stays on record until that call comes.
class SensorCornerCheck {
public:
    struct Corner {
        Vec3 position;
        bool isDoor = false;
        bool isStartingDoor = false;
    };

    // The answer to a press whose centre ray met the floor at `position` (none: it did not, and
    // the host does not answer: an undo would remove a corner the module kept), seen from a
    // camera whose point on the floor is `below`.
    std::optional<SensorCornerStatus> OnPress(std::optional<Vec3> position, bool isDoor,
                                              Vec3 below);
    // The module removed its last corner.
    void OnUndo();

    const std::vector<Corner>& corners() const { return corners_; }
    // The press closed the room: it was within kCloseDistance of the first of 3 or more corners.
    bool closed() const { return closed_; }

    static constexpr double kMaxRange = 8.0;  // metres along the floor from the camera
    static constexpr double kDuplicateDistance = 0.05;
    static constexpr double kProbableDuplicateDistance = 0.25;
    static constexpr double kMinDoorWidth = 0.5;
    static constexpr double kWallAfterDoorDistance = 0.2;
    // The module's loop closing: the floor distance |dx| + |dz| to the first corner.
    static constexpr double kCloseDistance = 0.15;

private:
    std::vector<Corner> corners_;
    bool secondCornerHelped_ = false;
    bool closed_ = false;
};

}  // namespace orrin::sim
