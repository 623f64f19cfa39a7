#include "sim/SensorUser.h"

#include <cmath>
#include <limits>

#include "sim/Polygon.h"

namespace orrin::sim {

namespace {

constexpr const char* kAddCorner = "AddCornerButton";
constexpr const char* kAddDoor = "AddDoorButton";
constexpr const char* kUndo = "UndoButton";
constexpr const char* kDone = "DoneButton";
// The slips' distances: past the corner on the line of sight, and along the wall or towards the
// spot.
constexpr double kTooFarDistance = 9.0;
constexpr double kNarrowDoorWidth = 0.3;
constexpr double kRightAfterDoor = 0.1;
constexpr double kNextToCorner = 0.1;
// The closing press waits this long for the room before the user tries the done button.
constexpr double kCloseWaitSeconds = 2.0;

Vec2 SensorUserUnit(Vec2 v) {
    const double length = v.Length();
    return length > 0.0 ? v * (1.0 / length) : Vec2{};
}

Vec2 SensorUserCentroid(const std::vector<Vec2>& points) {
    double area = 0.0;
    Vec2 sum;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % points.size()];
        const double cross = a.x * b.z - b.x * a.z;
        area += cross;
        sum = sum + (a + b) * cross;
    }
    return std::fabs(area) > 0.0 ? sum * (1.0 / (3.0 * area)) : points.front();
}

}  // namespace

SensorUser::SensorUser(const Room& room, Vec2 spot, Noise& noise, std::vector<SensorSlipAt> slips)
    : room_(room), spot_(spot), noise_(noise) {
    Plan(slips);
}

bool SensorUser::InView(const Room& room, Vec2 spot, Vec2 point) {
    // The corner itself touches the walls: look at a point a centimetre short of it.
    const Vec2 towards = point - spot;
    const double length = towards.Length();
    if (!(length > 0.02)) {
        return true;
    }
    const Vec2 shortOf = spot + towards * ((length - 0.01) / length);
    return Polygon::SegmentInside(room.corners, spot, shortOf, 0.0);
}

std::optional<Vec2> SensorUser::ChooseSpot(const Room& room) {
    const std::vector<ExpectedCorner> loop = room.ExpectedCorners(0);
    const auto seesAll = [&](Vec2 spot) {
        if (!Polygon::Contains(room.corners, spot) ||
            Polygon::DistanceToEdges(room.corners, spot) < kMinClearance) {
            return false;
        }
        for (const ExpectedCorner& corner : loop) {
            if ((corner.position - spot).Length() > kMaxReach ||
                !InView(room, spot, corner.position)) {
                return false;
            }
        }
        return true;
    };
    const Vec2 centroid = SensorUserCentroid(room.corners);
    if (seesAll(centroid)) {
        return centroid;
    }
    Vec2 low = room.corners.front();
    Vec2 high = low;
    for (Vec2 corner : room.corners) {
        low = {std::min(low.x, corner.x), std::min(low.z, corner.z)};
        high = {std::max(high.x, corner.x), std::max(high.z, corner.z)};
    }
    constexpr double kStep = 0.1;
    std::optional<Vec2> best;
    double bestClearance = -std::numeric_limits<double>::infinity();
    for (double x = low.x; x <= high.x; x += kStep) {
        for (double z = low.z; z <= high.z; z += kStep) {
            const Vec2 spot{x, z};
            if (!seesAll(spot)) {
                continue;
            }
            const double clearance = Polygon::DistanceToEdges(room.corners, spot);
            if (clearance > bestClearance) {
                bestClearance = clearance;
                best = spot;
            }
        }
    }
    return best;
}

void SensorUser::Plan(const std::vector<SensorSlipAt>& slips) {
    const std::vector<ExpectedCorner> loop = room_.ExpectedCorners(0);
    const auto slipAt = [&](int corner, SensorSlip slip) {
        for (const SensorSlipAt& at : slips) {
            if (at.corner == corner && at.slip == slip) {
                return true;
            }
        }
        return false;
    };
    for (int i = 0; i < static_cast<int>(loop.size()); ++i) {
        const ExpectedCorner& corner = loop[static_cast<size_t>(i)];
        const bool jamb = corner.isStartingDoor || corner.isEndingDoor;
        const std::string button = jamb ? kAddDoor : kAddCorner;
        const std::string name = "corner " + std::to_string(i);
        if (slipAt(i, SensorSlip::DoorFirst)) {
            actions_.push_back({corner.position, kAddDoor, name + " as a door jamb, by mistake"});
            actions_.push_back({std::nullopt, kUndo, "undo the door jamb"});
        }
        if (slipAt(i, SensorSlip::TooFar)) {
            const Vec2 far = spot_ + SensorUserUnit(corner.position - spot_) * kTooFarDistance;
            actions_.push_back({far, kAddCorner, "a point far beyond " + name});
        }
        if (slipAt(i, SensorSlip::NearEarlierCorner) && loop.size() > 1) {
            const Vec2 second = loop[1].position;
            actions_.push_back({second + SensorUserUnit(spot_ - second) * kNextToCorner, kAddCorner,
                                "a point next to corner 1"});
            actions_.push_back({std::nullopt, kUndo, "undo the point next to corner 1"});
        }
        actions_.push_back({corner.position, button, name});
        if (slipAt(i, SensorSlip::PressTwice)) {
            actions_.push_back({std::nullopt, button, name + " again"});
        }
        const size_t nextIndex = (static_cast<size_t>(i) + 1) % loop.size();
        const Vec2 along = SensorUserUnit(loop[nextIndex].position - corner.position);
        if (slipAt(i, SensorSlip::NarrowDoor) && corner.isStartingDoor) {
            actions_.push_back({corner.position + along * kNarrowDoorWidth, kAddDoor,
                                "the door's end a hand's width on"});
        }
        if (slipAt(i, SensorSlip::DoorRightAfterDoor) && corner.isEndingDoor) {
            actions_.push_back({corner.position + along * kRightAfterDoor, kAddDoor,
                                "a door right after the door"});
            actions_.push_back({std::nullopt, kUndo, "undo the door right after the door"});
        }
    }
    actions_.push_back({loop.front().position, kAddCorner, "the first corner, to close"});
}

std::string SensorUser::Doing() const {
    if (failed()) {
        return failure_;
    }
    return next_ < actions_.size() ? "aiming at " + actions_[next_].what : "waiting for the room";
}

void SensorUser::Look(orrin_module* module, const ModuleView& view, SensorDevice& device,
                      double now) {
    if (failed()) {
        return;
    }
    if (next_ >= actions_.size()) {
        // The loop was closed on the first corner; the done button if the room does not come.
        if (now >= readyAt_ + kCloseWaitSeconds && view.IsPressable(kDone) &&
            orrin_press(module, kDone) == ORRIN_OK) {
            ++presses_;
            lastPressed_ = kDone;
            readyAt_ = now + kGiveUpSeconds;
        } else if (now > readyAt_ + kGiveUpSeconds) {
            failure_ = "the room was not handed over after closing the loop";
        }
        return;
    }
    if (now < readyAt_) {
        return;
    }
    const Action& action = actions_[next_];
    if (actionStart_ < 0.0) {
        actionStart_ = now;
    }
    if (!aimed_) {
        if (action.target) {
            const Vec2 miss = noise_.FloorAimError();
            device.AimAt({action.target->x + miss.x, 0.0, action.target->z + miss.z});
        }
        aimed_ = true;
        return;
    }
    if (now - actionStart_ > kGiveUpSeconds) {
        failure_ = "could not press \"" + action.button + "\" for " + action.what;
        return;
    }
    if ((action.target && !device.SettledFor(kSettleSeconds)) || !view.IsPressable(action.button)) {
        return;
    }
    if (orrin_press(module, action.button.c_str()) != ORRIN_OK) {
        return;
    }
    ++presses_;
    lastPressed_ = action.button;
    ++next_;
    aimed_ = false;
    actionStart_ = -1.0;
    readyAt_ = now + kAfterPressSeconds;
}

}  // namespace orrin::sim
