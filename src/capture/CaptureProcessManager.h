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

class AiPlaneManager;
class DepthImageCollector;
class ProcessCaptureManager;
class ProcessInitManager;
class ProcessLidarCapture;
class ProcessSetHeightManager;
class ProcessWindoorsManager;
class ResearchPlanesDataCollector;
class WallActor;

// The AR capture's state machine: owns the current step, switches the step controllers on and
// off, owns the undo button, and hands the room to the host when the capture ends.
class CaptureProcessManager : public Veranto::Tools::Singleton<CaptureProcessManager> {
public:
    // Set with the scene.
    platform::Ref<orrin::ProcessInitManager> ProcessInitManager;
    platform::Ref<orrin::ProcessCaptureManager> ProcessCaptureManager;
    platform::Ref<orrin::ProcessSetHeightManager> ProcessSetHeightManager;
    platform::Ref<orrin::ProcessWindoorsManager> ProcessWindoorsManager;
    platform::Ref<orrin::ProcessLidarCapture> ProcessLidarCapture;
    platform::Ref<platform::SceneObject> UndoButton;
    platform::Ref<platform::CanvasGroup> UndoButtonCanvas;
    platform::Ref<platform::Text> UndoButtonText;
    platform::Ref<platform::SceneObject> EventSystem;
    platform::Ref<orrin::AiPlaneManager> AiPlaneManager;
    platform::Ref<orrin::ResearchPlanesDataCollector> ResearchPlanesDataCollector;
    platform::Ref<orrin::DepthImageCollector> DepthImageCollector;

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

protected:
    void Awake() override;

private:
    void UpdateUiAccordingToState();
    void FadeUndoButton(float alpha);
    // The depth sensor's ceiling height, or none without the prototype or a ceiling plane.
    float LidarCeilingHeight() const;
    bool IsLidarPrototypeEnabled() const;

    bool isFinishing = false;
};

}  // namespace orrin
