#pragma once

#include <memory>
#include <optional>
#include <string>

#include "capture/CornerStep.h"
#include "platform/runtime/Task.h"
#include "platform/scene/Ref.h"

namespace orrin::platform {
class Button;
class CanvasGroup;
class Image;
class SceneObject;
class Text;
}  // namespace orrin::platform

namespace orrin {

class ARCapturer;
class ArManager;
class CameraMovementDetector;
class CaptureProcessManager;
class DetectedCornerActor;
class HelpMessage;
class ProcessLidarCapture;
class QteButton;
struct ArCaptureConfig;

// The corner step: its first-use introduction, the add-corner, add-door, undo and close-room
// buttons, its help and warning banners, and the Tandor-circle mode, in which holding the aim
// on a corner found by the host's recogniser adds it once a countdown runs out. Placing,
// snapping and closing belong to the AR controller; this step only decides when to ask.
class ProcessCaptureManager : public CornerStep {
    ORRIN_COMPONENT_TYPE(ProcessCaptureManager)

public:
    static constexpr float HELP_DURATION = 3.0f;             // seconds a banner stays
    static constexpr float NATIVE_FIRST_USE_DELAY = 0.064f;  // seconds before the host's help
    static constexpr float BUTTON_POP_DURATION = 0.25f;      // seconds

    // Set with the scene.
    platform::Ref<orrin::ArManager> ArManager;
    platform::Ref<orrin::CaptureProcessManager> CaptureProcessManager;
    platform::Ref<platform::SceneObject> AddCornerButton;
    // The state machine's; it sets the button's opacity.
    platform::Ref<platform::SceneObject> UndoButton;
    platform::Ref<platform::SceneObject> DisableTandorCircleButton;
    platform::Ref<platform::Image> DisableTandorCircleButtonImage;
    platform::Ref<platform::Button> CloseRoomButton;
    platform::Ref<platform::CanvasGroup> FirstUsePopup;
    platform::Ref<HelpMessage> ReadyToGoMessage;
    platform::Ref<HelpMessage> HelpInstructionsMessage;
    platform::Ref<HelpMessage> CaptureWarningMessage;
    platform::Ref<platform::Image> DoorButtonImage;
    platform::Ref<platform::Text> AddDoorLabel;
    std::string StartDoorSprite;
    std::string EndDoorSprite;
    std::string EnabledTandorCircleButtonSprite;
    std::string DisabledTandorCircleButtonSprite;
    // Starts the corner detection in circle mode with the recogniser; not checked when it
    // wakes, as only that mode needs it.
    platform::Ref<orrin::ARCapturer> ARCapturer;
    platform::Ref<orrin::ProcessLidarCapture> ProcessLidarCapture;
    platform::Ref<QteButton> AddCornerQteButton;

    // Runs each time the Corners state begins, after the step's object is activated. Its
    // asynchronous part (the host's first-use help) goes on under this component.
    void Init() override;
    // The first-use introduction: the host's help or the module's popup, then the flag stored.
    platform::Task InitForFirstUse();

    // The add-corner button (false) and the add-door button (true); ignored while the
    // depth-sensor step aims at walls.
    void OnAddCornerClick(bool isDoor);
    void OnAddDoorClick();
    // Adds one corner at the aim. Nothing is reported, shown or changed on the door button
    // unless the AR controller really placed a corner.
    void OnAddCornerClick(bool isDoor, bool isAiCorner);
    void OnToggleTandorCircleClick();

    // Called each frame by the AR controller: the close-room button is shown exactly while the
    // loop can be closed.
    void CanCloseRoom(bool canCloseRoom) override;
    // The introduction was closed (the host's help or the popup's close control). Does nothing
    // when no introduction is up.
    void HideFirstUsePopup() override;
    void ShowCaptureButtons();
    // The Height state begins.
    void Disable() override;

    // One frame of the Tandor-circle mode for the detected corner under the aim (none for no
    // corner): the countdown, the countdown button and the help by camera pitch. The per-frame
    // hook runs it with the AR controller's aimed corner while the mode is in force.
    void UpdateTandorCircle(DetectedCornerActor* aimed);

    bool IsTandorCircleInForce() const;
    bool isCloseRoomButtonShown() const;
    bool isAutoMarking() const { return isAutoMarkingCorner; }
    float timeBeforeAutoAdding() const { return timeBeforeAutoAddingCorner; }
    bool isShowingFirstUse() const { return isFirstUseShown; }

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Task RunInit();
    void ApplyButtonModes();
    bool HasSeenFirstUse() const;
    void OnFirstUseSeen();
    void ShowReadyToGoOnce();
    void SendInitEvents();
    void HideCountdownButtonAtOnce();
    void UpdateTandorCircleCorner(DetectedCornerActor& aimed);
    void ShowPitchHelp();
    bool IsAnyHelpShowing() const;
    void ShowHelp(HelpMessage& banner, std::string_view key);
    void ReportAddedCorner(bool isAiCorner);
    void EndReadyToGoOnFirstCorner();
    void PopInAddCornerButton();
    void FadeInUndoButton();
    // The door button says what the next door press does: end the open door, or start one.
    void RefreshDoorFace();
    bool IsLidarPrototypeEnabled() const;
    float TimeToAutoAddCorner() const;

    // Set when the step wakes without every reference the scene sets.
    bool unwired_ = false;
    std::shared_ptr<ArCaptureConfig> arCaptureConfig;
    bool isAutoMarkingCorner = false;
    float timeBeforeAutoAddingCorner = 0.0f;
    bool hasDisplayedReadyToGoMessage = false;
    platform::Ref<CameraMovementDetector> cameraMovementDetector;
    // An introduction is up (the host's help or the popup) until HideFirstUsePopup.
    bool isFirstUseShown = false;
    // What the door button shows: none until first drawn.
    std::optional<bool> doorFaceShowsOpenDoor;
};

}  // namespace orrin
