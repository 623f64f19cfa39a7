#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "orrin/orrin.h"
#include "sim/CaptureMode.h"
#include "sim/CapturePlan.h"
#include "sim/ModuleView.h"
#include "sim/Noise.h"
#include "sim/ScreenProjection.h"
#include "sim/SimDevice.h"

namespace orrin::sim {

// The simulated user of the hand capture. Each look at the screen (the module's "ui" and
// "capture" inspections) decides the next move: wait for the floor; close each first-use popup
// with its close control after reading it for a moment; walk to each planned corner, aim the
// screen centre at it (off by the run's aim error) and press the corner button, or the door
// button at a door's jambs; close the room on the first corner; aim at the top of a wall and set
// the height; leave through the exit button. Buttons are pressed as a tap would, and only when
// they are shown.
//
// In circle mode the user aims near each room corner and holds the aim there, so that the
// corner the recogniser found comes under it and its countdown adds it. When nothing is found
// for kDetectTimeout (no countdown shown), or the corner is not taken within kGiveUpSeconds, the
// user switches the circle off, adds the corner by hand and switches the circle back on; a take
// that put the corner somewhere else (another corner in view) is undone first. Door jambs
// are placed by aim with the door button, and the height is confirmed with the circle's own height
// control.
//
// In depth mode (a device with a depth sensor) the user first looks up at the ceiling, then
// raises the aim onto the wall that ends at the first corner and holds it there until the step
// confirms the wall, then onto each next wall in turn: each confirmed wall meets the one before
// it in a corner, and the first wall, aimed at again, closes the loop. Door jambs are placed by
// hand with the door button, aiming at the floor; the wall confirmed after them brings its
// corner straight across from the last jamb, so the user lets it do that only where the two
// walls meet square, and places the next corner by hand otherwise. Then the room is closed as
// by hand; the measured ceiling makes the height step unnecessary.
//
// In the doors-and-windows step that follows the height, in every mode, the user takes each true
// opening in turn: stands back from it until it is all on the screen, aims at its centre and asks
// for a detection ("DetectWindoorButton"). When the symbol catalogue opens, the user chooses the
// opening's symbol (going back to the categories for the right one when the recogniser named
// another type); when nothing opens within kAnswerSeconds, the user draws the opening by hand
// with "WindoorsDrawButton" at two opposite corners and chooses the symbol for it the same way.
// The drawing explanation is accepted when it shows, and an item the step detected by itself is
// deleted. Once every opening is marked, the user takes one photo of the last one with
// "TakePhotoButton" (none in a room without openings), and waits for the button to come back
// (the shot written) before leaving.
class SimUser {
public:
    enum class Phase { WaitForFloor, Corners, CloseRoom, Height, Windoors, Leave, Failed };

    SimUser(const Room& room, const CapturePlan& plan, Noise& noise,
            CaptureMode mode = CaptureMode::Hand);

    void Look(orrin_module* module, const ModuleView& view, SimDevice& device, double now);
    // The screen the user looks through: how far it reaches to each side, to stand back from an
    // opening until it fits. A portrait phone's by default.
    void SetView(const ScreenMapping& mapping, double focal);

    Phase phase() const { return phase_; }
    bool failed() const { return phase_ == Phase::Failed; }
    const std::string& failure() const { return failure_; }
    // What the user is at, for a progress line.
    std::string Doing() const;
    // The first-use popups closed, in order, by the name of the control that closed each.
    const std::vector<std::string>& popupsClosed() const { return popupsClosed_; }
    // For each corner the module added, where the aim reached the tracked floor at the press
    // (the module's world), in placing order.
    const std::vector<Vec3>& trackedAims() const { return trackedAims_; }
    // The presses the module took, and the name of the last one ("" before the first).
    int presses() const { return presses_; }
    const std::string& lastPressed() const { return lastPressed_; }
    // Circle mode: the corners the module added by itself while the user held the aim (its
    // countdown on a detected corner), and the corners added by hand after nothing was found.
    int cornersFromRecogniser() const { return cornersFromRecogniser_; }
    int handFallbacks() const { return handFallbacks_; }
    // Automatic takes that put the corner elsewhere than the corner aimed at (another corner
    // the recogniser reported): each is undone and the corner added by hand.
    int wrongTakes() const { return wrongTakes_; }
    // Depth mode: the corners the module made from confirmed walls (while the user held the aim
    // on a wall, pressing nothing).
    int cornersFromWalls() const { return cornersFromWalls_; }
    // The doors-and-windows step: detections asked for, and openings drawn by hand.
    int detectionsAsked() const { return detectionsAsked_; }
    int itemsDrawn() const { return itemsDrawn_; }
    // Items the step detected by itself (its class said a door or window for a while), which
    // the user deleted: only what was asked for or drawn is kept.
    int strayItemsDeleted() const { return strayItemsDeleted_; }
    // Openings left unmarked: a drawn item whose catalogue never came back.
    int openingsGivenUp() const { return openingsGivenUp_; }
    // Photos the module took the press for.
    int photosTaken() const { return photosTaken_; }
    // Where the user stands to see an opening whole (room coordinates): in front of it, as near
    // as it fits on the screen with a margin, and never nearer a wall than kWallClearance.
    Vec2 OpeningStand(const Opening& opening) const;

    static constexpr double kLookInterval = 0.1;   // seconds between two looks
    static constexpr double kReadSeconds = 0.8;    // a popup stays open this long
    static constexpr double kHoldSeconds = 0.3;    // the aim is held still this long
    static constexpr double kRetrySeconds = 1.0;   // a press that changed nothing is retried
    static constexpr double kFloorSeconds = 20.0;  // the longest wait for the floor
    static constexpr double kStuckSeconds = 20.0;  // the longest time without progress
    // Circle mode: how long the user holds the aim on a corner with nothing found before adding
    // it by hand.
    static constexpr double kDetectTimeout = 6.0;
    // And how long in all, countdowns or not, before the corner is added by hand.
    static constexpr double kGiveUpSeconds = 12.0;
    // An automatic take farther than this from the corner aimed at took another corner.
    static constexpr double kWrongTakeDistance = 0.15;
    // The doors-and-windows step: how long the user waits for the catalogue after asking for a
    // detection before drawing the opening by hand; how long the catalogue is watched before
    // the first press in it, and between two presses in it.
    static constexpr double kAnswerSeconds = 2.0;
    static constexpr double kCatalogueSettle = 0.5;
    static constexpr double kCataloguePause = 0.4;
    // In circle mode the recogniser's class keeps coming with the corner frames: the user keeps
    // the aim on a confirmed item until the next one has come (one corner frame interval and
    // the answer's wait), so that a class still saying "outlet" finds the item under the aim
    // and asks for nothing more.
    static constexpr double kDwellSeconds = 2.5;
    // The longest wait for the photo button to come back after a photo.
    static constexpr double kPhotoSeconds = 6.0;
    // How often the user aims back at an item whose catalogue closed before giving up on it.
    static constexpr int kReaims = 3;
    // A captured door corner this near a true jamb stands for it.
    static constexpr double kJambReach = 0.3;
    // A standing place keeps this far from every wall; an opening fills at most this share of
    // the screen's reach.
    static constexpr double kWallClearance = 0.3;
    static constexpr double kScreenShare = 0.85;
    // Depth mode: how long the user looks up at the ceiling for the sensor to see it; how far in
    // front of a wall the user stands to aim at it, at most and at least; how far below the eye
    // the wall is aimed at (the floor aim then lands far behind the wall: wall mode).
    static constexpr double kCeilingLookSeconds = 1.0;
    static constexpr double kWallStandBack = 1.5;
    static constexpr double kWallStandBackMin = 0.6;
    static constexpr double kWallAimBelowEye = 0.1;
    // Two walls this near to square: a corner projected from a jamb on one onto the other is
    // their meeting corner.
    static constexpr double kSquareDegrees = 2.0;
    // A wall held this long without the step taking it: its corner is placed by hand.
    static constexpr double kWallGiveUpSeconds = 8.0;
    // To close the room the floor is aimed at this far in from the last corner.
    static constexpr double kCloseAimInside = 0.3;

private:
    bool ClosePopups(orrin_module* module, const ModuleView& view, double now);
    void WaitForFloor(const ModuleView& view, SimDevice& device, double now);
    void MarkCorner(orrin_module* module, const ModuleView& view, SimDevice& device, double now);
    // Circle mode, a room corner: wait for the detected corner to take it, or fall back.
    void TakeDetectedCorner(orrin_module* module, const ModuleView& view, SimDevice& device,
                            double now);
    // Presses the corner or door button at `target`; true once the module added the corner.
    bool MarkByHand(orrin_module* module, const ModuleView& view, SimDevice& device,
                    const PlannedCorner& target, double now);
    // Depth mode: the next of the user's planned moves (DepthMoves).
    void CaptureByWalls(orrin_module* module, const ModuleView& view, SimDevice& device,
                        double now);
    void NextCorner(std::optional<Vec3> trackedAim, double now);
    void CloseRoom(orrin_module* module, const ModuleView& view, SimDevice& device, double now);
    void SetHeight(orrin_module* module, const ModuleView& view, SimDevice& device, double now);
    void Windoors(orrin_module* module, const ModuleView& view, SimDevice& device, double now);
    void ChooseSymbol(orrin_module* module, const ModuleView& view, double now);
    bool DeleteStrayItem(orrin_module* module, const ModuleView& view, double now);
    // True once the photo is taken and written (or given up on).
    bool TakePhoto(orrin_module* module, const ModuleView& view, SimDevice& device, double now);
    void AimAtWall(SimDevice& device, const Opening& opening, double along, double height);
    std::pair<double, double> DoorSpan(const CaptureView& capture, const Opening& opening) const;
    bool OpeningFits(Vec2 stand, const Opening& opening) const;
    void Leave(orrin_module* module, const ModuleView& view, double now);

    // Presses the first of `buttons` that is shown once the device is still on its aim;
    // otherwise notes what the user waits for.
    bool PressWhenReady(orrin_module* module, const ModuleView& view, const SimDevice& device,
                        std::initializer_list<const char*> buttons, double now);
    void Enter(Phase phase, double now);
    void Progress(double now);
    void CheckStuck(const ModuleView& view, double now);
    // Presses `button` as a tap would; true when the module took it.
    bool Press(orrin_module* module, const std::string& button);

    // Depth mode's moves, planned from the room: look up at the ceiling, hold the aim on a wall
    // until it is confirmed (and, when `makesCorner`, until the corner it brings is added), or
    // place the planned corner `corner` by hand.
    struct DepthMove {
        enum class Kind { Ceiling, Wall, Hand } kind = Kind::Ceiling;
        int wall = -1;
        bool makesCorner = false;
        size_t corner = 0;
    };
    std::vector<DepthMove> DepthMoves() const;
    Vec2 WallStand(int wall) const;
    int RoomCornerAt(Vec2 position) const;
    bool WallsMeetSquare(int first, int second) const;

    // Where circle mode's user is with the corner at hand.
    enum class CircleStep { Wait, Undo, SwitchOff, AddByHand, SwitchOn };
    // Where the user is with the opening at hand in the doors-and-windows step.
    enum class WindoorsStep {
        Aim,
        Detect,
        AwaitAnswer,
        DrawFirst,
        DrawSecond,
        AwaitDrawn,
        Choose,
        Closing
    };

    const Room& room_;
    const CapturePlan& plan_;
    Noise& noise_;
    CaptureMode mode_;
    CircleStep circleStep_ = CircleStep::Wait;
    double waitingSince_ = -1.0;  // the aim held with nothing found since then; < 0: not yet
    double heldSince_ = -1.0;     // the aim held on this corner since then; < 0: not yet
    std::optional<Vec3> handAim_;
    int cornersFromRecogniser_ = 0;
    int handFallbacks_ = 0;
    int wrongTakes_ = 0;
    std::vector<DepthMove> depthMoves_;
    size_t depthIndex_ = 0;
    int cornersFromWalls_ = 0;
    double wallHeldSince_ = -1.0;  // the aim held still on this wall since then; < 0: not yet
    WindoorsStep windoorsStep_ = WindoorsStep::Aim;
    size_t openingIndex_ = 0;
    double stepSince_ = 0.0;
    double cataloguePressedAt_ = -1.0;
    int detectionsAsked_ = 0;
    int itemsDrawn_ = 0;
    int strayItemsDeleted_ = 0;
    int openingsGivenUp_ = 0;
    int reaims_ = 0;
    int photosTaken_ = 0;
    double photoPressedAt_ = -1.0;  // < 0: not pressed yet
    double photoWantedSince_ = -1.0;
    std::pair<double, double> doorSpan_;
    double strayShownSince_ = -1.0;
    bool closedSeen_ = false;
    double tanHalfWidth_ = 540.0 / 1450.0;
    double tanHalfHeight_ = 960.0 / 1450.0;
    Phase phase_ = Phase::WaitForFloor;
    double phaseStart_ = 0.0;
    double lastProgress_ = 0.0;
    size_t cornerIndex_ = 0;
    bool aimChosen_ = false;
    bool pressed_ = false;
    double pressedAt_ = 0.0;
    size_t cornersBefore_ = 0;
    std::optional<Vec3> pressedAim_;
    std::vector<Vec3> trackedAims_;
    std::string waitingFor_;
    std::map<std::string, double> popupsSeen_;
    std::vector<std::string> popupsClosed_;
    std::string failure_;
    int presses_ = 0;
    std::string lastPressed_;
};

}  // namespace orrin::sim
