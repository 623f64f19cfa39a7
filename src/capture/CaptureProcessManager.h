#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "bridge/Singleton.h"
#include "capture/CaptureState.h"
#include "platform/math/Pose.h"
#include "platform/scene/Ref.h"

namespace orrin::platform {
class CanvasGroup;
class SceneObject;
class Text;
}  // namespace orrin::platform

namespace orrin {

class ArManager;
class CornerStep;
class DepthPlanes;
class HeightStep;
class InitStep;
class LidarCornerStep;
class PlaneCollector;
class TandorComponent;
class WallActor;
class WindoorsStep;

// The AR capture's state machine: owns the current step, switches the step controllers on and
// off, owns the undo button, and hands the room to the host when the capture ends.
class CaptureProcessManager : public Veranto::Tools::Singleton<CaptureProcessManager> {
public:
    // Set with the scene, and checked when it wakes.
    platform::Ref<InitStep> ProcessInitManager;
    platform::Ref<CornerStep> ProcessCaptureManager;
    platform::Ref<HeightStep> ProcessSetHeightManager;
    platform::Ref<WindoorsStep> ProcessWindoorsManager;
    // The AR controller reaches the depth-sensor step through here.
    platform::Ref<LidarCornerStep> ProcessLidarCapture;
    platform::Ref<platform::SceneObject> UndoButton;
    platform::Ref<platform::CanvasGroup> UndoButtonCanvas;
    platform::Ref<platform::Text> UndoButtonText;
    platform::Ref<DepthPlanes> AiPlaneManager;
    platform::Ref<PlaneCollector> ResearchPlanesDataCollector;
    platform::Ref<orrin::ArManager> ArManager;
    // Held for the parts that read them; the state machine itself calls nothing on them.
    platform::Ref<platform::SceneObject> EventSystem;
    platform::Ref<TandorComponent> DepthImageCollector;

    CaptureState CurrentCaptureState = CaptureState::Init;

    void OnPrimaryPlaneDetected();
    void OnRoomClosed();
    void OnHeightUpdated(const platform::Pose& raycastPose, WallActor* wallActor, float height);
    void OnHeightSet(float height);
    void CanCloseRoom(bool canCloseRoom);
    // The host closed its own help (message type 4): the first active step that showed it.
    void OnHelpMessageClosed();
    void Undo();
    void UpdateUndoState();
    void SetCanUndoState(bool canUndo);
    void FinishCapture();
    void OnExitClick();
    void ResetCapture();
    // The host's texts: a bare JSON object of key to text.
    platform::OperationResult OnTranslationsReady(std::string_view json);
    void SendEvent(const std::string& eventName);

    bool isFinished() const { return isFinishing; }
    // Every reference the state machine needs was set when it woke. Without them it stays in
    // its first state, the AR controller stays inactive, and what the controls and the host
    // reach (undo, the height, finishing, exit) does nothing.
    bool isWired() const { return isWired_; }

protected:
    void Awake() override;

private:
    // One error line naming each reference the scene left unset; true when there is none.
    bool CheckWiring();
    void UpdateUiAccordingToState();
    void FadeUndoButton(float alpha);
    // The depth sensor's ceiling height, or none without the prototype or a ceiling plane.
    float LidarCeilingHeight() const;
    bool IsLidarPrototypeEnabled() const;

    bool isFinishing = false;
    bool isWired_ = false;
};

}  // namespace orrin
