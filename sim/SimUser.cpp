#include "sim/SimUser.h"

#include "sim/Polygon.h"
#include "sim/SymbolCatalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace orrin::sim {

namespace {

constexpr const char* kCornerButton = "AddCornerButton";
constexpr const char* kDoorButton = "AddDoorButton";
constexpr const char* kCloseRoomButton = "CloseRoomButton";
constexpr const char* kHeightButton = "SetHeightButton";
constexpr const char* kCircleHeightButton = "CircleSetHeightButton";
constexpr const char* kCircleButton = "DisableTandorCircleButton";
constexpr const char* kCountdown = "AddCornerQteButton";
constexpr const char* kUndoButton = "UndoButton";
constexpr const char* kExitButton = "ExitButton";
constexpr const char* kExitConfirmButton = "ExitConfirmButton";
constexpr const char* kPopupCloseSuffix = "FirstUseCloseButton";
constexpr const char* kDetectButton = "DetectWindoorButton";
constexpr const char* kDrawButton = "WindoorsDrawButton";
constexpr const char* kPhotoButton = "TakePhotoButton";
constexpr const char* kDrawModeAcceptButton = "WindoorsDrawModeAcceptButton";
constexpr const char* kCatalogue = "CatalogCanvas";
constexpr const char* kCatalogueBackButton = "CatalogBackButton";
constexpr const char* kCatalogueDeleteButton = "CatalogDeleteButton";
constexpr const char* kCeilingPrompt = "AimAtCeilingMessage";
constexpr const char* kWallCursor = "WallAimCursor";
// A drawn corner on the floor line is aimed this much above it: a hair below and the aim would
// be on the floor, not the wall.
constexpr double kFloorLineMargin = 0.01;
// Likewise a door's edge is aimed at this far inside the door as the screen shows it (its
// captured jambs): a hair beyond and the aim would be on the next wall.
constexpr double kJambMargin = 0.008;
// Standing places tried in front of an opening, metres from its wall.
constexpr double kNearestStand = 0.8;
constexpr double kFarthestStand = 4.0;
constexpr double kStandStep = 0.1;

// While waiting for the floor the user sweeps the phone slowly over the floor ahead.
constexpr double kSweepDistance = 1.2;
constexpr double kSweepDegrees = 25.0;
constexpr double kSweepRate = 0.6;  // radians of the sweep's phase per second

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

// The wall cursor goes half transparent over a wall already confirmed.
bool WallConfirmedUnderAim(const ModuleView& view) {
    for (const UiElement& element : view.ui()) {
        if (element.name == kWallCursor) {
            return element.alpha > 0.0 && element.alpha < 0.75;
        }
    }
    return false;
}

}  // namespace

SimUser::SimUser(const Room& room, const CapturePlan& plan, Noise& noise, CaptureMode mode)
    : room_(room), plan_(plan), noise_(noise), mode_(mode) {}

void SimUser::Look(orrin_module* module, const ModuleView& view, SimDevice& device, double now) {
    if (phase_ == Phase::Failed) {
        return;
    }
    if (!ClosePopups(module, view, now)) {
        switch (phase_) {
            case Phase::WaitForFloor:
                WaitForFloor(view, device, now);
                break;
            case Phase::Corners:
                MarkCorner(module, view, device, now);
                break;
            case Phase::CloseRoom:
                CloseRoom(module, view, device, now);
                break;
            case Phase::Height:
                SetHeight(module, view, device, now);
                break;
            case Phase::Windoors:
                Windoors(module, view, device, now);
                break;
            case Phase::Leave:
                Leave(module, view, now);
                break;
            case Phase::Failed:
                break;
        }
    }
    CheckStuck(view, now);
}

std::string SimUser::Doing() const {
    switch (phase_) {
        case Phase::WaitForFloor:
            return "waiting for the floor";
        case Phase::Corners:
            return "marking corner " +
                   std::to_string(std::min(cornerIndex_ + 1, plan_.corners().size())) + " of " +
                   std::to_string(plan_.corners().size());
        case Phase::CloseRoom:
            return "closing the room";
        case Phase::Height:
            return "setting the height";
        case Phase::Windoors:
            return "marking opening " +
                   std::to_string(std::min(openingIndex_ + 1, room_.openings.size())) + " of " +
                   std::to_string(room_.openings.size());
        case Phase::Leave:
            return "leaving";
        case Phase::Failed:
            return "stopped";
    }
    return "";
}

// A first-use popup has the user's attention until it is closed: it is read for a moment, then
// closed with its control.
bool SimUser::ClosePopups(orrin_module* module, const ModuleView& view, double now) {
    const std::vector<std::string> shown = view.PressableEndingWith(kPopupCloseSuffix);
    std::erase_if(popupsSeen_, [&](const auto& seen) {
        return std::find(shown.begin(), shown.end(), seen.first) == shown.end();
    });
    for (const std::string& name : shown) {
        const double since = popupsSeen_.emplace(name, now).first->second;
        if (now - since >= kReadSeconds && Press(module, name)) {
            popupsClosed_.push_back(name);
            popupsSeen_.erase(name);
            Progress(now);
        }
    }
    if (!shown.empty()) {
        waitingFor_ = "the popup closed by \"" + shown.front() + "\" to close";
    }
    return !shown.empty();
}

void SimUser::WaitForFloor(const ModuleView& view, SimDevice& device, double now) {
    const CaptureView& capture = view.capture();
    if (capture.present && capture.hasPrimaryPlane && capture.state != "Init") {
        Enter(Phase::Corners, now);
        return;
    }
    // The sine starts at zero, so the user first faces along +z and reaches 25 degrees after about
    // 2.6 s, with the aim point 0.51 m aside and 1.09 m ahead of the start.
    const double angle =
        kSweepDegrees * std::sin(kSweepRate * (now - phaseStart_)) * std::numbers::pi / 180.0;
    const Vec2 start{room_.start.x, room_.start.z};
    device.WalkTo(start);
    device.AimAt({start.x + kSweepDistance * std::sin(angle), 0.0,
                  start.z + kSweepDistance * std::cos(angle)});
    waitingFor_ = capture.present ? "a floor plane" : "the AR capture to open";
    // Nothing enters this phase again, so phaseStart_ is still 0 and the limit counts from the
    // start of the run.
    if (now - phaseStart_ > kFloorSeconds) {
        phase_ = Phase::Failed;
        failure_ = "no floor: the module took no floor plane in " + Seconds(kFloorSeconds) +
                   " s (step " + (capture.present ? capture.state : std::string("none")) + ", " +
                   Seconds(now) + " s simulated)";
    }
}

void SimUser::MarkCorner(orrin_module* module, const ModuleView& view, SimDevice& device,
                         double now) {
    const CaptureView& capture = view.capture();
    if (capture.state == "Height") {
        // The room closed early (a corner landed on the first one): go on with the height.
        Enter(Phase::Height, now);
        return;
    }
    if (cornerIndex_ >= plan_.corners().size()) {
        Enter(Phase::CloseRoom, now);
        return;
    }
    if (mode_ == CaptureMode::Depth) {
        CaptureByWalls(module, view, device, now);
        return;
    }
    const PlannedCorner& target = plan_.corners()[cornerIndex_];
    if (mode_ == CaptureMode::Circle && !target.isDoor) {
        TakeDetectedCorner(module, view, device, now);
        return;
    }
    MarkByHand(module, view, device, target, now);
}

bool SimUser::MarkByHand(orrin_module* module, const ModuleView& view, SimDevice& device,
                         const PlannedCorner& target, double now) {
    const CaptureView& capture = view.capture();
    if (pressed_) {
        if (capture.corners.size() > cornersBefore_) {
            NextCorner(pressedAim_, now);
            return true;
        }
        if (now - pressedAt_ < kRetrySeconds) {
            return false;
        }
        // Refused (too close to a corner already placed, say): aim afresh and press again.
        pressed_ = false;
        aimChosen_ = false;
    }
    if (!aimChosen_) {
        const Vec2 error = noise_.FloorAimError();
        device.WalkTo(target.stand);
        device.AimAt({target.corner.position.x + error.x, 0.0, target.corner.position.z + error.z});
        aimChosen_ = true;
    }
    cornersBefore_ = capture.corners.size();
    if (capture.hasAim) {
        if (PressWhenReady(module, view, device, {target.isDoor ? kDoorButton : kCornerButton},
                           now)) {
            pressedAim_ = device.TrackedFloorAim();
        }
    } else {
        waitingFor_ = "the aim on the floor";
    }
    return false;
}

// The moves in order. The first corner is where the wall before it meets its own wall: both
// are confirmed first. Each further room corner comes with its own wall's confirmation, from
// that wall and the one before, or, after door jambs placed by hand, straight across from the
// last jamb, which is the corner only where the two walls meet square. The last room corner
// comes from the first wall aimed at again, unless jambs were placed just before it.
std::vector<SimUser::DepthMove> SimUser::DepthMoves() const {
    using Kind = DepthMove::Kind;
    const int walls = room_.WallCount();
    const int first = plan_.firstCorner();
    const int firstWall = (first + walls - 1) % walls;
    std::vector<DepthMove> moves{{Kind::Ceiling}, {Kind::Wall, firstWall, false}};
    for (size_t i = 0; i < plan_.corners().size(); ++i) {
        const PlannedCorner& planned = plan_.corners()[i];
        const bool afterHand = moves.back().kind == Kind::Hand;
        if (planned.isDoor) {
            moves.push_back({Kind::Hand, -1, false, i});
            continue;
        }
        const int wall = RoomCornerAt(planned.corner.position);
        const int previous = (wall + walls - 1) % walls;
        if (i == 0 || (!afterHand && wall != firstWall)) {
            moves.push_back({Kind::Wall, wall, true, i});
        } else if (wall == firstWall) {
            // The closing corner: the first wall again, when it is still the next one along.
            moves.push_back(afterHand ? DepthMove{Kind::Hand, -1, false, i}
                                      : DepthMove{Kind::Wall, wall, true, i});
        } else if (WallsMeetSquare(previous, wall)) {
            moves.push_back({Kind::Wall, wall, true, i});
        } else {
            // The corner by hand; the wall confirmed after it brings it once more, which the
            // step refuses as a duplicate.
            moves.push_back({Kind::Hand, -1, false, i});
            moves.push_back({Kind::Wall, wall, false, i});
        }
    }
    return moves;
}

// The room corner at `position` (the nearest): where its own wall starts.
int SimUser::RoomCornerAt(Vec2 position) const {
    int nearest = 0;
    for (int i = 1; i < room_.WallCount(); ++i) {
        if (Vec2::Distance(room_.WallStart(i), position) <
            Vec2::Distance(room_.WallStart(nearest), position)) {
            nearest = i;
        }
    }
    return nearest;
}

bool SimUser::WallsMeetSquare(int first, int second) const {
    const double cosine = Vec2::Dot(room_.WallDirection(first), room_.WallDirection(second));
    return std::fabs(cosine) < std::sin(kSquareDegrees * std::numbers::pi / 180.0);
}

// In front of the wall's middle, as far back as the room allows within kWallStandBack.
Vec2 SimUser::WallStand(int wall) const {
    const Vec2 middle = room_.PointOnWall(wall, room_.WallLength(wall) / 2.0);
    const Vec2 inward = room_.WallInward(wall);
    for (double d = kWallStandBack; d >= kWallStandBackMin - 1e-9; d -= kStandStep) {
        const Vec2 stand = middle + inward * d;
        if (Polygon::Contains(room_.corners, stand) &&
            Polygon::DistanceToEdges(room_.corners, stand) >= kWallClearance) {
            return stand;
        }
    }
    return middle + inward * kWallStandBackMin;
}

void SimUser::CaptureByWalls(orrin_module* module, const ModuleView& view, SimDevice& device,
                             double now) {
    using Kind = DepthMove::Kind;
    if (depthMoves_.empty()) {
        depthMoves_ = DepthMoves();
    }
    if (depthIndex_ >= depthMoves_.size()) {
        Enter(Phase::CloseRoom, now);
        return;
    }
    const CaptureView& capture = view.capture();
    const DepthMove move = depthMoves_[depthIndex_];
    const auto next = [&] {
        ++depthIndex_;
        wallHeldSince_ = -1.0;
        aimChosen_ = false;
        pressed_ = false;
        Progress(now);
    };
    switch (move.kind) {
        case Kind::Ceiling:
            if (!aimChosen_) {
                // Up at the ceiling a metre ahead, towards the room's middle.
                const Vec2 from = device.position();
                Vec2 middle;
                for (const Vec2& corner : room_.corners) {
                    middle = middle + corner * (1.0 / static_cast<double>(room_.corners.size()));
                }
                const Vec2 toward = middle - from;
                const double length = std::hypot(toward.x, toward.z);
                const Vec2 ahead =
                    length > 0.1 ? from + toward * (1.0 / length) : Vec2{from.x, from.z + 1.0};
                device.AimAt({ahead.x, room_.height, ahead.z});
                aimChosen_ = true;
            }
            if (device.SettledFor(kCeilingLookSeconds)) {
                next();
            } else {
                waitingFor_ = "the sensor to see the ceiling";
            }
            return;
        case Kind::Wall: {
            if (!aimChosen_) {
                const Vec2 stand = WallStand(move.wall);
                const Vec2 error = noise_.FloorAimError();
                const Vec2 at =
                    room_.PointOnWall(move.wall, room_.WallLength(move.wall) / 2.0 + error.x);
                device.WalkTo(stand);
                device.AimAt({at.x, room_.start.eye - kWallAimBelowEye, at.z});
                aimChosen_ = true;
                cornersBefore_ = capture.corners.size();
            }
            if (capture.corners.size() > cornersBefore_) {
                const int added = static_cast<int>(capture.corners.size() - cornersBefore_);
                cornersFromWalls_ += added;
                cornerIndex_ += static_cast<size_t>(added);
                next();
                return;
            }
            if (!device.SettledFor(kHoldSeconds)) {
                waitingFor_ = "the aim to settle";
                wallHeldSince_ = -1.0;
                return;
            }
            if (wallHeldSince_ < 0.0) {
                wallHeldSince_ = now;
            }
            if (now - wallHeldSince_ >= kWallGiveUpSeconds) {
                // A wall the step does not take (too little of it to confirm, say): its corner
                // is placed by hand, and the next wall brings its own straight across from it.
                wallHeldSince_ = -1.0;
                aimChosen_ = false;
                if (move.makesCorner) {
                    depthMoves_[depthIndex_] = DepthMove{Kind::Hand, -1, false, move.corner};
                } else {
                    next();
                }
                return;
            }
            if (view.IsShown(kCeilingPrompt)) {
                // The step wants the ceiling first: look up again, then come back to this wall.
                depthMoves_.insert(depthMoves_.begin() + static_cast<std::ptrdiff_t>(depthIndex_),
                                   DepthMove{Kind::Ceiling});
                aimChosen_ = false;
                return;
            }
            if (!move.makesCorner && WallConfirmedUnderAim(view)) {
                next();
                return;
            }
            waitingFor_ = move.makesCorner ? "a corner from the walls"
                                           : "the wall under the aim to be confirmed";
            return;
        }
        case Kind::Hand:
            if (cornerIndex_ != move.corner) {
                // The corners so far did not come as planned: the plan is off.
                cornerIndex_ = move.corner;
            }
            if (MarkByHand(module, view, device, plan_.corners()[move.corner], now)) {
                next();
            }
            return;
    }
}

void SimUser::NextCorner(std::optional<Vec3> trackedAim, double now) {
    if (trackedAim) {
        trackedAims_.push_back(*trackedAim);
    }
    ++cornerIndex_;
    aimChosen_ = false;
    pressed_ = false;
    Progress(now);
}

void SimUser::TakeDetectedCorner(orrin_module* module, const ModuleView& view, SimDevice& device,
                                 double now) {
    const CaptureView& capture = view.capture();
    const PlannedCorner& target = plan_.corners()[cornerIndex_];
    if (!aimChosen_) {
        const Vec2 error = noise_.FloorAimError();
        device.WalkTo(target.stand);
        device.AimAt({target.corner.position.x + error.x, 0.0, target.corner.position.z + error.z});
        aimChosen_ = true;
        pressed_ = false;
        cornersBefore_ = capture.corners.size();
        circleStep_ = CircleStep::Wait;
        waitingSince_ = -1.0;
        heldSince_ = -1.0;
    }
    const bool added = capture.corners.size() > cornersBefore_;
    switch (circleStep_) {
        case CircleStep::Wait:
            if (added) {
                // Nothing pressed: the detected corner's countdown took it — where the user
                // meant, or somewhere else, which the user undoes and adds by hand.
                const Vec3 meant = room_.ToWorld(target.corner.position, 0.0);
                if ((capture.corners.back().position - meant).HorizontalLength() >
                    kWrongTakeDistance) {
                    ++wrongTakes_;
                    circleStep_ = CircleStep::Undo;
                    return;
                }
                ++cornersFromRecogniser_;
                NextCorner(device.TrackedFloorAim(), now);
                return;
            }
            if (!device.SettledFor(kHoldSeconds)) {
                waitingFor_ = "the aim to settle";
                return;
            }
            // A countdown on the screen means a corner was found under the aim: let it run, but
            // not for ever — a countdown that keeps starting over never adds the corner.
            if (heldSince_ < 0.0) {
                heldSince_ = now;
            }
            if (waitingSince_ < 0.0 || view.IsShown(kCountdown)) {
                waitingSince_ = now;
            }
            waitingFor_ = "a detected corner to take the corner";
            if (now - waitingSince_ >= kDetectTimeout || now - heldSince_ >= kGiveUpSeconds) {
                circleStep_ = CircleStep::SwitchOff;
            }
            return;
        case CircleStep::Undo:
            if (!added) {
                circleStep_ = CircleStep::SwitchOff;
            } else if (view.IsPressable(kUndoButton)) {
                Press(module, kUndoButton);
            } else {
                waitingFor_ = std::string("\"") + kUndoButton + "\"";
            }
            return;
        case CircleStep::SwitchOff:
            if (view.IsPressable(kCircleButton) && Press(module, kCircleButton)) {
                ++handFallbacks_;
                circleStep_ = CircleStep::AddByHand;
                pressed_ = false;
            } else {
                waitingFor_ = std::string("\"") + kCircleButton + "\"";
            }
            return;
        case CircleStep::AddByHand:
            if (added) {
                pressed_ = false;
                circleStep_ = CircleStep::SwitchOn;
                return;
            }
            if (pressed_ && now - pressedAt_ < kRetrySeconds) {
                return;
            }
            if (PressWhenReady(module, view, device, {kCornerButton}, now)) {
                handAim_ = device.TrackedFloorAim();
            }
            return;
        case CircleStep::SwitchOn:
            if (view.IsPressable(kCircleButton) && Press(module, kCircleButton)) {
                circleStep_ = CircleStep::Wait;
                NextCorner(handAim_, now);
            } else {
                waitingFor_ = std::string("\"") + kCircleButton + "\"";
            }
            return;
    }
}

void SimUser::CloseRoom(orrin_module* module, const ModuleView& view, SimDevice& device,
                        double now) {
    const CaptureView& capture = view.capture();
    if (capture.state != "Corners") {
        Enter(Phase::Height, now);
        return;
    }
    if (pressed_ && now - pressedAt_ < kRetrySeconds) {
        return;
    }
    if (mode_ == CaptureMode::Depth) {
        // The corners are all there: the user looks down by the last one, in view (so the aim
        // does not bend onto the last confirmed wall), and closes with the close-room button.
        if (pressed_ || !aimChosen_) {
            const PlannedCorner& last = plan_.corners().back();
            const Vec2 toward = last.stand - last.corner.position;
            const double length = std::hypot(toward.x, toward.z);
            const Vec2 aim = length > 0.0
                                 ? last.corner.position + toward * (kCloseAimInside / length)
                                 : last.corner.position;
            device.WalkTo(last.stand);
            device.AimAt({aim.x, 0.0, aim.z});
            aimChosen_ = true;
            pressed_ = false;
        }
        PressWhenReady(module, view, device, {kCloseRoomButton}, now);
        return;
    }
    if (pressed_ || !aimChosen_) {
        const Vec2 error = noise_.FloorAimError();
        const Vec2 first = plan_.corners().front().corner.position;
        device.WalkTo(plan_.corners().front().stand);
        device.AimAt({first.x + error.x, 0.0, first.z + error.z});
        aimChosen_ = true;
        pressed_ = false;
    }
    PressWhenReady(module, view, device, {kCloseRoomButton, kCornerButton}, now);
}

void SimUser::SetHeight(orrin_module* module, const ModuleView& view, SimDevice& device,
                        double now) {
    const CaptureView& capture = view.capture();
    if (capture.state != "Height") {
        Enter(capture.state == "Windoors" ? Phase::Windoors : Phase::Leave, now);
        return;
    }
    if (pressed_ && now - pressedAt_ < kRetrySeconds) {
        return;
    }
    if (pressed_ || !aimChosen_) {
        const Vec3 aim = plan_.heightAim();
        device.WalkTo(plan_.heightStand());
        device.AimAt({aim.x, aim.y + noise_.WallAimError(), aim.z});
        aimChosen_ = true;
        pressed_ = false;
    }
    PressWhenReady(module, view, device, {kHeightButton, kCircleHeightButton}, now);
}

void SimUser::SetView(const ScreenMapping& mapping, double focal) {
    const double pixels = mapping.Scale() * focal;
    if (pixels > 0.0) {
        tanHalfWidth_ = mapping.screenWidth / 2.0 / pixels;
        tanHalfHeight_ = mapping.screenHeight / 2.0 / pixels;
    }
}

// Seen from eye height at `stand`, looking at the opening's centre: every corner within the
// screen's share.
bool SimUser::OpeningFits(Vec2 stand, const Opening& opening) const {
    const Vec3 eye{stand.x, room_.start.eye, stand.z};
    const Vec2 middle = room_.PointOnWall(opening.wall, opening.offset + opening.width / 2.0);
    const Vec3 look = Vec3{middle.x, (opening.bottom + opening.top) / 2.0, middle.z} - eye;
    const Vec3 forward = look * (1.0 / look.Length());
    const Vec3 right = Vec3{forward.z, 0.0, -forward.x} * (1.0 / forward.HorizontalLength());
    // Up on the screen: the world's up without its part along the view.
    const Vec3 up = Vec3{0.0, 1.0, 0.0} - forward * forward.y;
    const Vec3 screenUp = up * (1.0 / up.Length());
    auto dot = [](Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    for (double offset : {opening.offset, opening.offset + opening.width}) {
        for (double height : {opening.bottom, opening.top}) {
            const Vec2 at = room_.PointOnWall(opening.wall, offset);
            const Vec3 toCorner = Vec3{at.x, height, at.z} - eye;
            const double depth = dot(toCorner, forward);
            if (!(depth > 0.0) ||
                std::fabs(dot(toCorner, right) / depth) > kScreenShare * tanHalfWidth_ ||
                std::fabs(dot(toCorner, screenUp) / depth) > kScreenShare * tanHalfHeight_) {
                return false;
            }
        }
    }
    return true;
}

Vec2 SimUser::OpeningStand(const Opening& opening) const {
    const Vec2 middle = room_.PointOnWall(opening.wall, opening.offset + opening.width / 2.0);
    const Vec2 inward = room_.WallInward(opening.wall);
    std::optional<Vec2> farthest;
    for (double d = kNearestStand; d <= kFarthestStand + 1e-9; d += kStandStep) {
        const Vec2 stand = middle + inward * d;
        if (!Polygon::Contains(room_.corners, stand) ||
            Polygon::DistanceToEdges(room_.corners, stand) < kWallClearance) {
            // Past the room's far side: nothing farther is better.
            if (farthest) {
                break;
            }
            continue;
        }
        farthest = stand;
        if (OpeningFits(stand, opening)) {
            return stand;
        }
    }
    return farthest.value_or(middle + inward * kNearestStand);
}

// Along the opening's wall, the span of a door between the captured jambs that stand for its
// edges (each the nearest door corner within kJambReach of the true jamb), within the true one.
std::pair<double, double> SimUser::DoorSpan(const CaptureView& capture,
                                            const Opening& opening) const {
    std::pair<double, double> span{opening.offset, opening.offset + opening.width};
    if (!opening.IsDoor()) {
        return span;
    }
    const Vec2 start = room_.WallStart(opening.wall);
    const Vec2 along = room_.WallDirection(opening.wall);
    double* ends[] = {&span.first, &span.second};
    for (double* end : ends) {
        const Vec2 jamb = room_.PointOnWall(opening.wall, *end);
        double nearest = kJambReach;
        double found = *end;
        for (const CapturedCorner& corner : capture.corners) {
            const Vec2 at = room_.FromWorld(corner.position);
            if ((corner.isStartingDoor || corner.isEndingDoor) &&
                Vec2::Distance(at, jamb) < nearest) {
                nearest = Vec2::Distance(at, jamb);
                found = Vec2::Dot(at - start, along);
            }
        }
        *end = found;
    }
    return {std::max(span.first, opening.offset),
            std::min(span.second, opening.offset + opening.width)};
}

void SimUser::AimAtWall(SimDevice& device, const Opening& opening, double along, double height) {
    const Vec2 error = noise_.FloorAimError();
    double aimed = along + error.x;
    if (opening.IsDoor()) {
        // A door's edges are where its wall meets the next: the aim keeps to the door's side,
        // as the screen shows it (between the captured jambs).
        aimed = std::clamp(aimed, doorSpan_.first + kJambMargin, doorSpan_.second - kJambMargin);
    }
    const Vec2 at = room_.PointOnWall(opening.wall, aimed);
    device.AimAt({at.x, std::max(height + error.z, kFloorLineMargin), at.z});
}

void SimUser::Windoors(orrin_module* module, const ModuleView& view, SimDevice& device,
                       double now) {
    const CaptureView& capture = view.capture();
    if (capture.state != "Windoors") {
        Enter(Phase::Leave, now);
        return;
    }
    if (view.IsPressable(kDrawModeAcceptButton)) {
        if (Press(module, kDrawModeAcceptButton)) {
            Progress(now);
        }
        return;
    }
    if (openingIndex_ >= room_.openings.size()) {
        if (!view.IsShown(kCatalogue) && TakePhoto(module, view, device, now)) {
            Enter(Phase::Leave, now);
        }
        return;
    }
    const Opening& opening = room_.openings[openingIndex_];
    const auto step = [&](WindoorsStep next) {
        windoorsStep_ = next;
        stepSince_ = now;
        closedSeen_ = false;
        Progress(now);
    };
    const bool ownCatalogue =
        windoorsStep_ == WindoorsStep::AwaitAnswer || windoorsStep_ == WindoorsStep::DrawFirst ||
        windoorsStep_ == WindoorsStep::AwaitDrawn || windoorsStep_ == WindoorsStep::Choose ||
        (windoorsStep_ == WindoorsStep::Closing && !closedSeen_);
    if (!ownCatalogue && DeleteStrayItem(module, view, now)) {
        return;
    }
    switch (windoorsStep_) {
        case WindoorsStep::Aim:
            doorSpan_ = DoorSpan(capture, opening);
            reaims_ = 0;
            device.WalkTo(OpeningStand(opening));
            AimAtWall(device, opening, opening.offset + opening.width / 2.0,
                      (opening.bottom + opening.top) / 2.0);
            step(WindoorsStep::Detect);
            return;
        case WindoorsStep::Detect:
            if (PressWhenReady(module, view, device, {kDetectButton}, now)) {
                ++detectionsAsked_;
                step(WindoorsStep::AwaitAnswer);
            }
            return;
        case WindoorsStep::AwaitAnswer:
            if (view.IsShown(kCatalogue)) {
                step(WindoorsStep::Choose);
            } else if (now - stepSince_ >= kAnswerSeconds) {
                step(WindoorsStep::DrawFirst);
                AimAtWall(device, opening, opening.offset, std::max(opening.top, kFloorLineMargin));
            } else {
                waitingFor_ = "the recogniser's answer";
            }
            return;
        case WindoorsStep::DrawFirst:
            if (view.IsShown(kCatalogue)) {
                // A late answer, or the step asking by itself: the item is there after all.
                step(WindoorsStep::Choose);
                return;
            }
            if (PressWhenReady(module, view, device, {kDrawButton}, now)) {
                step(WindoorsStep::DrawSecond);
                AimAtWall(device, opening, opening.offset + opening.width,
                          std::max(opening.bottom, kFloorLineMargin));
            }
            return;
        case WindoorsStep::DrawSecond:
            if (PressWhenReady(module, view, device, {kDrawButton}, now)) {
                ++itemsDrawn_;
                step(WindoorsStep::AwaitDrawn);
                // The user looks at what was drawn: the catalogue stays open only while the
                // item is in view.
                AimAtWall(device, opening, opening.offset + opening.width / 2.0,
                          (opening.bottom + opening.top) / 2.0);
            }
            return;
        case WindoorsStep::AwaitDrawn:
            if (view.IsShown(kCatalogue) || now - stepSince_ >= kAnswerSeconds) {
                // Not open yet: choosing waits for it, aiming back at the item.
                step(WindoorsStep::Choose);
            } else {
                waitingFor_ = std::string("the catalogue \"") + kCatalogue + "\"";
            }
            return;
        case WindoorsStep::Choose:
            if (!view.IsShown(kCatalogue)) {
                // Closed while the item was out of view: the aim back on the unconfirmed item
                // opens it again.
                if (now - stepSince_ >= kAnswerSeconds) {
                    if (++reaims_ > kReaims) {
                        // Nothing to choose for: what the drawing left (the drawing itself, or
                        // an item the aim never finds) is undone, and the opening stays
                        // unmarked.
                        if (view.IsPressable(kUndoButton)) {
                            Press(module, kUndoButton);
                        }
                        ++openingsGivenUp_;
                        ++openingIndex_;
                        step(WindoorsStep::Aim);
                        return;
                    }
                    AimAtWall(device, opening, opening.offset + opening.width / 2.0,
                              (opening.bottom + opening.top) / 2.0);
                    stepSince_ = now;
                }
                waitingFor_ = std::string("the catalogue \"") + kCatalogue + "\" to open again";
                return;
            }
            ChooseSymbol(module, view, now);
            return;
        case WindoorsStep::Closing:
            closedSeen_ = closedSeen_ || !view.IsShown(kCatalogue);
            if (!view.IsShown(kCatalogue) &&
                now - stepSince_ >=
                    (mode_ == CaptureMode::Circle ? kDwellSeconds : kCatalogueSettle)) {
                ++openingIndex_;
                step(WindoorsStep::Aim);
            } else {
                waitingFor_ = std::string("the catalogue \"") + kCatalogue + "\" to close";
            }
            return;
    }
}

// The button is off while the shot is busy and for a second after the press: back on, the photo
// is written, and leaving cannot lose it.
bool SimUser::TakePhoto(orrin_module* module, const ModuleView& view, SimDevice& device,
                        double now) {
    if (photoPressedAt_ >= 0.0) {
        if (view.IsPressable(kPhotoButton) || now - photoPressedAt_ >= kPhotoSeconds) {
            return true;
        }
        waitingFor_ = "the photo to be written";
        return false;
    }
    if (room_.openings.empty() || !view.IsShown(kPhotoButton)) {
        return true;  // nothing to take a photo of, or a scene without photos
    }
    if (photoWantedSince_ < 0.0) {
        photoWantedSince_ = now;
    } else if (now - photoWantedSince_ >= kPhotoSeconds) {
        return true;  // the button never came on: the user leaves without a photo
    }
    if (PressWhenReady(module, view, device, {kPhotoButton}, now)) {
        device.KeepNextPicture();
        ++photosTaken_;
        photoPressedAt_ = now;
        Progress(now);
    }
    return false;
}

// The step asks the recogniser by itself when its class has said a door or a window for a
// while; the user keeps only the items asked for or drawn, and deletes one that comes
// otherwise (it may stand for an opening already marked). True while one is open.
bool SimUser::DeleteStrayItem(orrin_module* module, const ModuleView& view, double now) {
    if (!view.IsShown(kCatalogue)) {
        strayShownSince_ = -1.0;
        return false;
    }
    if (strayShownSince_ < 0.0) {
        strayShownSince_ = now;
    }
    if (now - strayShownSince_ >= kCatalogueSettle && view.IsPressable(kCatalogueDeleteButton) &&
        Press(module, kCatalogueDeleteButton)) {
        ++strayItemsDeleted_;
        strayShownSince_ = -1.0;
        Progress(now);
    }
    waitingFor_ = "an item the step detected by itself to be deleted";
    return true;
}

// The symbol meant: pressed when its category's page shows it; otherwise back to the
// categories and into the right one. Each press waits for the sheet to settle.
void SimUser::ChooseSymbol(orrin_module* module, const ModuleView& view, double now) {
    if (now - stepSince_ < kCatalogueSettle ||
        (cataloguePressedAt_ >= 0.0 && now - cataloguePressedAt_ < kCataloguePause)) {
        return;
    }
    const Opening& opening = room_.openings[openingIndex_];
    const std::string symbol = "Symbol_" + SymbolCatalogue::Shipped().SymbolOf(opening);
    const std::string category =
        "CatalogCategory_" + std::string(SymbolCatalogue::Category(opening.kind));
    for (const std::string& button : {symbol, category, std::string(kCatalogueBackButton)}) {
        if (button == symbol ? view.IsInList(button) : view.IsPressable(button)) {
            if (Press(module, button)) {
                cataloguePressedAt_ = now;
                Progress(now);
                if (button == symbol) {
                    windoorsStep_ = WindoorsStep::Closing;
                    stepSince_ = now;
                }
            }
            return;
        }
    }
    waitingFor_ = "\"" + symbol + "\" in the catalogue";
}

void SimUser::Leave(orrin_module* module, const ModuleView& view, double now) {
    if (pressed_ && now - pressedAt_ < kRetrySeconds) {
        return;
    }
    if (view.capture().state == "Windoors" && DeleteStrayItem(module, view, now)) {
        return;
    }
    for (const char* button : {kExitConfirmButton, kExitButton}) {
        if (view.IsPressable(button)) {
            pressed_ = Press(module, button);
            pressedAt_ = now;
            waitingFor_ = "the room to be handed over";
            return;
        }
    }
    waitingFor_ = std::string("\"") + kExitButton + "\"";
}

bool SimUser::PressWhenReady(orrin_module* module, const ModuleView& view, const SimDevice& device,
                             std::initializer_list<const char*> buttons, double now) {
    if (!device.SettledFor(kHoldSeconds)) {
        waitingFor_ = "the aim to settle";
        return false;
    }
    for (const char* button : buttons) {
        if (view.IsPressable(button)) {
            pressed_ = Press(module, button);
            pressedAt_ = now;
            return pressed_;
        }
    }
    waitingFor_ = std::string("\"") + *buttons.begin() + "\"";
    return false;
}

bool SimUser::Press(orrin_module* module, const std::string& button) {
    if (orrin_press(module, button.c_str()) != ORRIN_OK) {
        return false;
    }
    ++presses_;
    lastPressed_ = button;
    return true;
}

void SimUser::Enter(Phase phase, double now) {
    phase_ = phase;
    phaseStart_ = now;
    aimChosen_ = false;
    pressed_ = false;
    Progress(now);
}

void SimUser::Progress(double now) {
    lastProgress_ = now;
}

void SimUser::CheckStuck(const ModuleView& view, double now) {
    if (phase_ == Phase::Failed || phase_ == Phase::WaitForFloor ||
        now - lastProgress_ <= kStuckSeconds) {
        return;
    }
    const CaptureView& capture = view.capture();
    // Doing() must be read before phase_ becomes Failed; afterwards it would only say "stopped".
    failure_ = "stuck in step " + (capture.present ? capture.state : std::string("none")) + " at " +
               Seconds(now) + " s simulated: " + Doing() + ", waiting for " + waitingFor_;
    phase_ = Phase::Failed;
}

}  // namespace orrin::sim
