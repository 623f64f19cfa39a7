#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "orrin/orrin.h"
#include "sim/ModuleView.h"
#include "sim/Noise.h"
#include "sim/Room.h"
#include "sim/SimRandom.h"
#include "sim/Vec2.h"
#include "sim/Vec3.h"

namespace orrin::sim {

// The user of a desktop host: no AR framework, a window and a mouse. The module lays its own
// floor at y = 0; the user's world is the AR capture's world of the room raised by the eye
// height: the floor below the start pose is the origin. The user puts the module's camera at the
// room's eye height above `spot` and, for each corner of the loop (room corners and door jambs,
// from corner 0), turns it towards the corner, moves the mouse onto the corner's screen point
// (read through the AR camera's view and projection in the render list) and presses
// "AddCornerButton" ("AddDoorButton" at a jamb). The loop is closed on the first corner as by
// hand; the height is set with the mouse on a wall at the ceiling, and the user leaves through
// the exit button, marking no openings (there is no camera picture for the recogniser on a
// desktop).
class DesktopUser {
public:
    DesktopUser(const Room& room, Vec2 spot, NoiseLevel noise, std::uint64_t seed);

    // Each frame, before the module's: the camera pose and the mouse, once the user has set them.
    void Feed(orrin_module* module);
    void Look(orrin_module* module, const ModuleView& view, double now);

    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }
    int presses() const { return presses_; }
    const std::string& lastPressed() const { return lastPressed_; }
    std::string Doing() const;
    // For each corner added, where the module's aim met its floor at the press (the user's world).
    const std::vector<Vec3>& trackedAims() const { return trackedAims_; }

    // The room point `point` at `height` above the floor, in the user's world.
    Vec3 ToDesktop(Vec2 point, double height) const;
    // Where the user puts the camera, in the user's world.
    Vec3 Eye() const;

    // The standard deviation of the mouse's jitter, pixels per axis, at a noise level.
    static double MouseJitter(NoiseLevel level);

    // The camera is turned this far beside each target, so that the mouse, not the screen's
    // centre, picks it.
    static constexpr double kYawBeside = 7.0;
    static constexpr double kPitchBeside = 4.0;
    static constexpr double kReadSeconds = 0.8;        // a first-use popup is read this long
    static constexpr double kAfterPressSeconds = 0.3;  // the wait for a press to take effect
    static constexpr double kRetrySeconds = 1.0;       // a press that changed nothing is retried
    static constexpr double kGiveUpSeconds = 30.0;     // the longest time on one action
    static constexpr double kFloorSeconds = 20.0;      // the longest wait for the corner step
    static constexpr std::uint64_t kMouseStream = 9;

private:
    enum class Kind { Corner, Close, Height, Leave };
    enum class Stage { Turn, Point, Press, Check };
    struct Action {
        Kind kind = Kind::Corner;
        Vec3 target;  // in the user's world
        std::vector<std::string> buttons;
        std::string what;
    };

    void Plan();
    bool ClosePopups(orrin_module* module, const ModuleView& view, double now);
    // Whether the press of the current action did what it was for.
    bool Done(const CaptureView& capture) const;
    void TurnTowards(Vec3 target);
    bool PointAt(orrin_module* module, Vec3 target);
    bool Press(orrin_module* module, const std::string& button);

    const Room& room_;
    Vec2 spot_;
    double jitter_;
    SimRandom mouse_;
    std::vector<Action> actions_;
    size_t next_ = 0;
    Stage stage_ = Stage::Turn;
    bool started_ = false;
    double actionStart_ = -1.0;
    double pressedAt_ = 0.0;
    size_t cornersBefore_ = 0;
    std::optional<Vec3> aimAtPress_;
    bool poseSet_ = false;
    orrin_pose pose_{};
    bool mouseSet_ = false;
    float mouseX_ = 0.0f;
    float mouseY_ = 0.0f;
    std::map<std::string, double> popupsSeen_;
    std::vector<Vec3> trackedAims_;
    int presses_ = 0;
    std::string lastPressed_;
    std::string failure_;
};

}  // namespace orrin::sim
