#include "sim/SimUser.h"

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

// While waiting for the floor the user sweeps the phone slowly over the floor ahead.
constexpr double kSweepDistance = 1.2;
constexpr double kSweepDegrees = 25.0;
constexpr double kSweepRate = 0.6;  // radians of the sweep's phase per second

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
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
    const double angle =
        kSweepDegrees * std::sin(kSweepRate * (now - phaseStart_)) * std::numbers::pi / 180.0;
    const Vec2 start{room_.start.x, room_.start.z};
    device.WalkTo(start);
    device.AimAt({start.x + kSweepDistance * std::sin(angle), 0.0,
                  start.z + kSweepDistance * std::cos(angle)});
    waitingFor_ = capture.present ? "a floor plane" : "the AR capture to open";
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
    const PlannedCorner& target = plan_.corners()[cornerIndex_];
    if (mode_ == CaptureMode::Circle && !target.isDoor) {
        TakeDetectedCorner(module, view, device, now);
        return;
    }
    if (pressed_) {
        if (capture.corners.size() > cornersBefore_) {
            NextCorner(pressedAim_, now);
            return;
        }
        if (now - pressedAt_ < kRetrySeconds) {
            return;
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
        Enter(Phase::Leave, now);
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

void SimUser::Leave(orrin_module* module, const ModuleView& view, double now) {
    if (pressed_ && now - pressedAt_ < kRetrySeconds) {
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
    failure_ = "stuck in step " + (capture.present ? capture.state : std::string("none")) + " at " +
               Seconds(now) + " s simulated: " + Doing() + ", waiting for " + waitingFor_;
    phase_ = Phase::Failed;
}

}  // namespace orrin::sim
