#pragma once

#include <optional>
#include <string>
#include <vector>

#include "orrin/orrin.h"
#include "sim/ModuleView.h"
#include "sim/Noise.h"
#include "sim/Room.h"
#include "sim/SensorDevice.h"

namespace orrin::sim {

// A slip the user makes on the way, and mends.
enum class SensorSlip {
    PressTwice,          // presses add again on the corner just placed
    TooFar,              // first adds a point far beyond the corner, on the same line of sight
    NarrowDoor,          // ends the door a hand's width after its start, then at its true end
    DoorFirst,           // begins with a door press on the first corner, then undoes it
    DoorRightAfterDoor,  // starts a door right after the door's end, then undoes it
    NearEarlierCorner,   // adds a point next to the second corner, then undoes it
};

// Before which corner of the loop (its index in the room's expected corners) the slip comes.
struct SensorSlipAt {
    SensorSlip slip = SensorSlip::PressTwice;
    int corner = 0;
};

// The user of a sensor capture: stands at one spot from which every corner is in view, holds the
// phone at eye height and captures by turning: aims the screen centre at the next corner of the
// loop (room corners and door jambs, from corner 0), waits for the phone to be still, presses
// "AddCornerButton" (door jambs "AddDoorButton"), and closes the loop by aiming at the first
// corner and pressing add once more ("DoneButton" if that does not hand the room over).
class SensorUser {
public:
    SensorUser(const Room& room, Vec2 spot, Noise& noise, std::vector<SensorSlipAt> slips = {});

    // The spot the user stands at: the room's centroid when every corner of the loop is in view
    // from there and within reach, else the point of a 10 cm grid inside the room that keeps
    // farthest from the walls among those that see them all. None when no point does.
    static std::optional<Vec2> ChooseSpot(const Room& room);
    // Whether `point` of the floor is in view from above `spot`: nothing of the walls between.
    static bool InView(const Room& room, Vec2 spot, Vec2 point);

    void Look(orrin_module* module, const ModuleView& view, SensorDevice& device, double now);

    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }
    bool done() const { return next_ >= actions_.size(); }
    int presses() const { return presses_; }
    const std::string& lastPressed() const { return lastPressed_; }
    std::string Doing() const;

    // Still for this long before a press; and the wait after it before the next action.
    static constexpr double kSettleSeconds = 0.1;
    static constexpr double kAfterPressSeconds = 0.3;
    // Longer than this on one action (a button that never comes): the user gives up.
    static constexpr double kGiveUpSeconds = 30.0;
    static constexpr double kMinClearance = 0.3;
    // Corners farther than this along the floor are out of reach from the spot.
    static constexpr double kMaxReach = 7.5;

private:
    struct Action {
        std::optional<Vec2> target;  // where to aim first; none: press where the aim is
        std::string button;
        std::string what;
    };

    void Plan(const std::vector<SensorSlipAt>& slips);

    const Room& room_;
    Vec2 spot_;
    Noise& noise_;
    std::vector<Action> actions_;
    size_t next_ = 0;
    bool aimed_ = false;
    double actionStart_ = -1.0;
    double readyAt_ = 0.0;
    int presses_ = 0;
    std::string lastPressed_;
    std::string failure_;
};

}  // namespace orrin::sim
