#include "sim/DesktopUser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "sim/Quat.h"
#include "sim/ScreenProjection.h"
#include "sim/SensorUser.h"

namespace orrin::sim {

namespace {

constexpr const char* kDesktopAddCorner = "AddCornerButton";
constexpr const char* kDesktopAddDoor = "AddDoorButton";
constexpr const char* kDesktopCloseRoom = "CloseRoomButton";
constexpr const char* kDesktopSetHeight = "SetHeightButton";
constexpr const char* kDesktopExit = "ExitButton";
constexpr const char* kDesktopExitConfirm = "ExitConfirmButton";
constexpr const char* kDesktopPopupCloseSuffix = "FirstUseCloseButton";

double DesktopDegrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

}  // namespace

DesktopUser::DesktopUser(const Room& room, Vec2 spot, NoiseLevel noise, std::uint64_t seed)
    : room_(room), spot_(spot), jitter_(MouseJitter(noise)), mouse_(seed, kMouseStream) {
    Plan();
}

double DesktopUser::MouseJitter(NoiseLevel level) {
    switch (level) {
        case NoiseLevel::None:
            return 0.0;
        case NoiseLevel::Jitter:
            return 0.25;
        case NoiseLevel::Default:
            return 0.5;
        case NoiseLevel::High:
            return 1.0;
    }
    return 0.0;
}

Vec3 DesktopUser::ToDesktop(Vec2 point, double height) const {
    return {point.x - room_.start.x, height, point.z - room_.start.z};
}

Vec3 DesktopUser::Eye() const {
    return ToDesktop(spot_, room_.start.eye);
}

void DesktopUser::Plan() {
    const std::vector<ExpectedCorner> loop = room_.ExpectedCorners(0);
    for (size_t i = 0; i < loop.size(); ++i) {
        const ExpectedCorner& corner = loop[i];
        const bool jamb = corner.isStartingDoor || corner.isEndingDoor;
        actions_.push_back({Kind::Corner,
                            ToDesktop(corner.position, 0.0),
                            {jamb ? kDesktopAddDoor : kDesktopAddCorner},
                            "corner " + std::to_string(i)});
    }
    actions_.push_back({Kind::Close,
                        ToDesktop(loop.front().position, 0.0),
                        {kDesktopCloseRoom, kDesktopAddCorner},
                        "the first corner, to close the room"});
    // The height on the first wall whose middle is in view from the spot, at the ceiling.
    Vec2 wallPoint = room_.PointOnWall(0, room_.WallLength(0) / 2.0);
    for (int wall = 0; wall < room_.WallCount(); ++wall) {
        const Vec2 middle = room_.PointOnWall(wall, room_.WallLength(wall) / 2.0);
        if (SensorUser::InView(room_, spot_, middle)) {
            wallPoint = middle;
            break;
        }
    }
    actions_.push_back({Kind::Height,
                        ToDesktop(wallPoint, room_.height),
                        {kDesktopSetHeight},
                        "the ceiling, to set the height"});
    actions_.push_back({Kind::Leave, {}, {kDesktopExitConfirm, kDesktopExit}, "the exit"});
}

std::string DesktopUser::Doing() const {
    if (failed()) {
        return failure_;
    }
    if (!started_) {
        return "waiting for the corner step";
    }
    return next_ < actions_.size() ? "pointing at " + actions_[next_].what : "waiting for the room";
}

void DesktopUser::Feed(orrin_module* module) {
    if (poseSet_) {
        orrin_ar_camera(module, &pose_);
    }
    if (mouseSet_) {
        orrin_mouse(module, mouseX_, mouseY_, 0, 0.0f);
    }
}

void DesktopUser::TurnTowards(Vec3 target) {
    const Vec3 eye = Eye();
    const Vec3 towards = target - eye;
    const double yaw = DesktopDegrees(std::atan2(towards.x, towards.z)) + kYawBeside;
    const double pitch =
        DesktopDegrees(std::atan2(-towards.y, towards.HorizontalLength())) + kPitchBeside;
    const Quat rotation = Quat::FromYawPitchRoll(yaw, pitch, 0.0);
    pose_ = {{static_cast<float>(eye.x), static_cast<float>(eye.y), static_cast<float>(eye.z)},
             {static_cast<float>(rotation.x), static_cast<float>(rotation.y),
              static_cast<float>(rotation.z), static_cast<float>(rotation.w)}};
    poseSet_ = true;
}

bool DesktopUser::PointAt(orrin_module* module, Vec3 target) {
    const orrin_render_list* list = nullptr;
    if (orrin_render(module, &list) != ORRIN_OK || list == nullptr || list->camera_count < 1) {
        return false;
    }
    const std::optional<std::array<float, 2>> screen =
        ScreenProjection::ThroughRenderCamera(list->cameras[0], target);
    if (!screen) {
        return false;
    }
    mouseX_ = (*screen)[0] + static_cast<float>(mouse_.Normal(jitter_));
    mouseY_ = (*screen)[1] + static_cast<float>(mouse_.Normal(jitter_));
    mouseSet_ = true;
    return orrin_mouse(module, mouseX_, mouseY_, 0, 0.0f) == ORRIN_OK;
}

bool DesktopUser::Press(orrin_module* module, const std::string& button) {
    if (orrin_press(module, button.c_str()) != ORRIN_OK) {
        return false;
    }
    ++presses_;
    lastPressed_ = button;
    return true;
}

// A first-use popup has the user's attention until it is closed: read for a moment, then closed.
bool DesktopUser::ClosePopups(orrin_module* module, const ModuleView& view, double now) {
    const std::vector<std::string> shown = view.PressableEndingWith(kDesktopPopupCloseSuffix);
    std::erase_if(popupsSeen_, [&](const auto& seen) {
        return std::find(shown.begin(), shown.end(), seen.first) == shown.end();
    });
    for (const std::string& name : shown) {
        const double since = popupsSeen_.emplace(name, now).first->second;
        if (now - since >= kReadSeconds && Press(module, name)) {
            popupsSeen_.erase(name);
        }
    }
    return !shown.empty();
}

bool DesktopUser::Done(const CaptureView& capture) const {
    switch (actions_[next_].kind) {
        case Kind::Corner:
            return capture.corners.size() > cornersBefore_ || capture.state != "Corners";
        case Kind::Close:
            return capture.state != "Corners";
        case Kind::Height:
            return capture.state != "Height";
        case Kind::Leave:
            return false;  // the room handed over ends the run
    }
    return false;
}

void DesktopUser::Look(orrin_module* module, const ModuleView& view, double now) {
    if (failed()) {
        return;
    }
    const CaptureView& capture = view.capture();
    if (ClosePopups(module, view, now)) {
        return;
    }
    if (!started_) {
        if (capture.present && capture.state == "Corners" && capture.hasPrimaryPlane) {
            started_ = true;
        } else if (now > kFloorSeconds) {
            failure_ = "the corner step did not begin within " +
                       std::to_string(static_cast<int>(kFloorSeconds)) + " s";
        }
        return;
    }
    if (next_ >= actions_.size()) {
        return;
    }
    const Action& action = actions_[next_];
    if (actionStart_ < 0.0) {
        actionStart_ = now;
    }
    if (now - actionStart_ > kGiveUpSeconds) {
        failure_ = "could not press \"" + action.buttons.front() + "\" for " + action.what +
                   " (step " + capture.state + ")";
        return;
    }
    switch (stage_) {
        case Stage::Turn:
            if (action.kind != Kind::Leave) {
                TurnTowards(action.target);
            }
            stage_ = Stage::Point;
            return;
        case Stage::Point:
            // The camera turned in the frames since: its picture places the target.
            if (action.kind == Kind::Leave || PointAt(module, action.target)) {
                stage_ = Stage::Press;
            }
            return;
        case Stage::Press:
            for (const std::string& button : action.buttons) {
                if (view.IsPressable(button)) {
                    cornersBefore_ = capture.corners.size();
                    aimAtPress_ = capture.hasAim ? std::optional<Vec3>(capture.aim) : std::nullopt;
                    if (Press(module, button)) {
                        pressedAt_ = now;
                        stage_ = Stage::Check;
                    }
                    return;
                }
            }
            return;
        case Stage::Check:
            if (now - pressedAt_ < kAfterPressSeconds) {
                return;
            }
            if (Done(capture)) {
                if (action.kind == Kind::Corner && capture.corners.size() > cornersBefore_ &&
                    aimAtPress_) {
                    trackedAims_.push_back(*aimAtPress_);
                }
                // The room closed early (a corner on the first one): on with the height.
                next_ = action.kind == Kind::Corner && capture.state != "Corners"
                            ? actions_.size() - 2
                            : next_ + 1;
                actionStart_ = -1.0;
                stage_ = Stage::Turn;
            } else if (now - pressedAt_ >= kRetrySeconds) {
                stage_ = action.kind == Kind::Leave ? Stage::Press : Stage::Turn;
            }
            return;
    }
}

}  // namespace orrin::sim
