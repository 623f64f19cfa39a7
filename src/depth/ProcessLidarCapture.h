#pragma once

#include <string>

#include "capture/LidarCornerStep.h"
#include "depth/PlaneConfirmableStatus.h"
#include "platform/math/Pose.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Ref.h"

namespace orrin::platform {
class CanvasGroup;
class Image;
class SceneObject;
class Text;
class TweenAnimation;
}  // namespace orrin::platform

namespace orrin {

class AiPlaneManager;
class ArManager;
class HelpMessage;
class LidarPlaneActor;
class QteButton;

// The depth-sensor part of the corner step. While the camera aims at the floor, the ordinary
// corner aim is used; once the floor aim lands far away (the camera looks up at the walls) the
// step is in wall mode: a wall cursor replaces the corner aim, the ceiling has to be found
// first, and a wall held under the aim for the set time is confirmed. Confirmed walls become
// corners through the plane manager, which hands each one back here to be added.
class ProcessLidarCapture : public LidarCornerStep {
    ORRIN_COMPONENT_TYPE(ProcessLidarCapture)

public:
    // Mode-change hints shown over the life of the installation.
    static constexpr int NUMBER_OF_TRANSITIONS_MESSAGES = 48;
    // From this floor distance (|dx| + |dz|, metres) between camera and aim, walls are aimed at.
    static constexpr float WALL_MODE_DISTANCE = 10.0f;
    static constexpr float WALL_RAY_DISTANCE = 100.0f;  // metres
    static constexpr float TRANSITION_HINT_DURATION = 1.5f;
    static constexpr float HINT_DURATION = 3.0f;

    // Set with the scene, and checked when it wakes.
    platform::Ref<orrin::ArManager> ArManager;
    platform::Ref<orrin::AiPlaneManager> AiPlaneManager;
    platform::Ref<platform::SceneObject> LidarUi;
    platform::Ref<QteButton> AddWallQteButton;
    platform::Ref<platform::SceneObject> LidarCeilingGrid;
    platform::Ref<platform::SceneObject> WallAimCursor;
    platform::Ref<platform::Image> WallAimCursorImage;
    platform::Ref<platform::TweenAnimation> WallAimCursorAnimation;
    std::string WallAimIconWall;
    std::string WallAimIconGeneric;
    platform::Ref<HelpMessage> WallAimHint;
    platform::Ref<HelpMessage> CornerAimHint;
    platform::Ref<platform::CanvasGroup> AimAtCeilingMessage;
    platform::Ref<HelpMessage> WrongWallAngleMessage;
    platform::Ref<HelpMessage> CeilingConfirmedMessage;
    platform::Ref<HelpMessage> AutoWallFirstConfirmed;
    platform::Ref<HelpMessage> AutoWallFourthConfirmed;
    platform::Ref<HelpMessage> AutoWallCornerMessage;
    // The corner step's button; hidden in wall mode.
    platform::Ref<platform::SceneObject> DisableTandorCircleButton;
    platform::Ref<platform::Text> DebugLabel;

    bool IsInWallMode = false;

    // The corner step starts: the countdown's full time, and every confirmed wall shown.
    void Init();
    // The corner step ends: every confirmed wall hidden.
    void Disable();
    void OnManualCornerAdded();
    void UndoLastConfirmedWall() override;
    // A corner made from walls, added unless one stands too close.
    void OnAutoWallCornerDetected(const platform::Pose& pose);

    LidarPlaneActor* aimedWall() const;
    bool isAutoMarking() const { return isAutoMarkingCorner; }
    float timeBeforeAutoAdding() const { return timeBeforeAutoAddingCorner; }
    bool hasCeiling() const { return hasACeiling; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Without the depth-sensor capture: the interface hidden and no more frames.
    void StandDown();
    bool IsWallModeWanted() const;
    void UpdateWallMode();
    void LeaveWallMode();
    void EndWallModeQuietly();
    void ShowTransitionHint(bool toWallMode);
    void AimCheck();
    void OnConfirmableWallAimed(LidarPlaneActor& wall);
    void ConfirmAimedWall(LidarPlaneActor& wall);
    void OnCeilingFound();
    void StopAimingAtWall();
    void SetDebugLabel(std::string_view text);
    void ShowHint(HelpMessage& hint, std::string_view key, float seconds);
    float TimeToAutoAddCorner() const;

    platform::Ref<LidarPlaneActor> currentlyAimedAtWallActor;
    bool isAutoMarkingCorner = false;
    float timeBeforeAutoAddingCorner = 0.0f;
    bool hasACeiling = false;
    bool unwired_ = false;
    // The status last written to the debug label, so a steady aim does not rewrite it.
    int lastDebugStatus_ = -1;
};

}  // namespace orrin
