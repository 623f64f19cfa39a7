#include "capture/CaptureProcessManager.h"

#include <string>
#include <vector>

#include "actors/DetectedObjectActor.h"
#include "bridge/AnimationUtils.h"
#include "bridge/ConfigManager.h"
#include "bridge/HostInterfaceService.h"
#include "bridge/TranslationsReceiver.h"
#include "bridge/VibrationHelper.h"
#include "bridge/veranto/Logger.h"
#include "capture/ArManager.h"
#include "capture/CaptureDataContainer.h"
#include "capture/CloseRoomData.h"
#include "capture/CornerStep.h"
#include "capture/DepthPlanes.h"
#include "capture/HeightStep.h"
#include "capture/InitStep.h"
#include "capture/LidarCornerStep.h"
#include "capture/PlaneCollector.h"
#include "capture/RoomResultJson.h"
#include "capture/WindoorsStep.h"
#include "capture/WiringCheck.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace orrin {

namespace {

constexpr float kLidarAutoHeightThreshold = 2.0f;  // metres: a lower ceiling is not trusted

void SetObjectActive(platform::Component& component, bool active) {
    component.gameObject().SetActive(active);
}

bool IsObjectActive(const platform::Component& component) {
    return component.gameObject().activeInHierarchy();
}

std::vector<WallItem> ItemsOf(const WindoorsStep::ActorList& actors) {
    std::vector<WallItem> items;
    items.reserve(actors.size());
    for (const auto& actor : actors) {
        if (actor && actor->AttachedWallItem) {
            items.push_back(*actor->AttachedWallItem);
        }
    }
    return items;
}

}  // namespace

void CaptureProcessManager::Awake() {
    Singleton::Awake();
    // What a host may call: its texts, and the exit for its back button. Everything else the
    // capture does is reached through its own controls, which know the state they are shown in.
    ExposeOperation("OnTranslationsReady",
                    [this](std::string_view json) { return OnTranslationsReady(json); });
    ExposeOperation("OnExitClick", [this](std::string_view) {
        if (!isWired_) {
            player().LogError(
                "CaptureProcessManager: OnExitClick refused: the scene is not wired.");
            return platform::OperationResult::Refused;
        }
        if (isFinishing) {
            player().LogError("CaptureProcessManager: OnExitClick refused: the capture has ended.");
            return platform::OperationResult::Refused;
        }
        OnExitClick();
        return platform::OperationResult::Done;
    });
    CurrentCaptureState = CaptureState::Init;
    isWired_ = CheckWiring();
    if (isWired_) {
        UpdateUiAccordingToState();
    }
}

bool CaptureProcessManager::CheckWiring() {
    return WiringCheck("CaptureProcessManager")
        .Require(ProcessInitManager, "ProcessInitManager")
        .Require(ProcessCaptureManager, "ProcessCaptureManager")
        .Require(ProcessSetHeightManager, "ProcessSetHeightManager")
        .Require(ProcessWindoorsManager, "ProcessWindoorsManager")
        .Require(ProcessLidarCapture, "ProcessLidarCapture")
        .Require(UndoButton, "UndoButton")
        .Require(UndoButtonCanvas, "UndoButtonCanvas")
        .Require(UndoButtonText, "UndoButtonText")
        .Require(AiPlaneManager, "AiPlaneManager")
        .Require(ResearchPlanesDataCollector, "ResearchPlanesDataCollector")
        .Require(ArManager, "ArManager")
        .Report(player());
}

void CaptureProcessManager::OnPrimaryPlaneDetected() {
    Veranto::Logger::Log("Primary plane detected!");
    CurrentCaptureState = CaptureState::Corners;
    UpdateUiAccordingToState();
}

void CaptureProcessManager::OnRoomClosed() {
    // The room closes once, from the corner step, on a loop that has corners to close.
    if (CurrentCaptureState != CaptureState::Corners || isFinishing ||
        ArManager->GetCornersCount() < 3) {
        player().LogError("CaptureProcessManager: OnRoomClosed refused: no room to close.");
        return;
    }
    ArManager->OnRoomClosed();
    CurrentCaptureState = CaptureState::Height;

    const float ceiling = LidarCeilingHeight();
    if (ceiling > kLidarAutoHeightThreshold) {
        UpdateUiAccordingToState();
        ArManager->SetWallHeightFromPose({{0.0f, ceiling, 0.0f}, {}}, ceiling);
        ProcessSetHeightManager->SetHeightFromLidar(ceiling);
        CurrentCaptureState = CaptureState::Windoors;
        Veranto::Logger::Log("Setting auto height of " + std::to_string(ceiling));
    }
    UpdateUiAccordingToState();
    VibrationHelper::Vibrate();
    SendEvent("OrrinCapture::RoomClosed");
}

void CaptureProcessManager::OnHeightUpdated(const platform::Pose& raycastPose, WallActor* wallActor,
                                            float height) {
    ProcessSetHeightManager->UpdateHeight(raycastPose, wallActor, height);
}

void CaptureProcessManager::OnHeightSet(float /*height*/) {
    if (!isWired_) {
        return;
    }
    CurrentCaptureState = CaptureState::Windoors;
    UpdateUiAccordingToState();
}

void CaptureProcessManager::CanCloseRoom(bool canCloseRoom) {
    ProcessCaptureManager->CanCloseRoom(canCloseRoom);
}

void CaptureProcessManager::OnHelpMessageClosed() {
    if (IsObjectActive(*ProcessInitManager)) {
        ProcessInitManager->OnHelpMessageClosed();
    } else if (IsObjectActive(*ProcessCaptureManager)) {
        ProcessCaptureManager->HideFirstUsePopup();
    } else if (IsObjectActive(*ProcessSetHeightManager)) {
        ProcessSetHeightManager->HideFirstUsePopup();
    } else if (IsObjectActive(*ProcessWindoorsManager)) {
        ProcessWindoorsManager->HideFirstUsePopup();
    }
}

void CaptureProcessManager::Undo() {
    if (!isWired_) {
        return;
    }
    SendEvent("OrrinCapture::Undo");
    switch (CurrentCaptureState) {
        case CaptureState::Windoors: {
            if (ProcessWindoorsManager->CanUndo()) {
                ProcessWindoorsManager->Undo();
                break;
            }
            CurrentCaptureState =
                LidarCeilingHeight() > 0.0f ? CaptureState::Corners : CaptureState::Height;
            UpdateUiAccordingToState();
            if (CurrentCaptureState == CaptureState::Corners) {
                ArManager->OnRoomReopened();
            }
            break;
        }
        case CaptureState::Height:
            CurrentCaptureState = CaptureState::Corners;
            UpdateUiAccordingToState();
            ArManager->OnRoomReopened();
            break;
        case CaptureState::Corners:
            ArManager->Undo();
            break;
        case CaptureState::Init:
            break;
    }
    UpdateUndoState();
    VibrationHelper::Vibrate();
}

void CaptureProcessManager::UpdateUndoState() {
    float alpha = 0.5f;
    switch (CurrentCaptureState) {
        case CaptureState::Height:
        case CaptureState::Windoors:
            alpha = 1.0f;
            break;
        case CaptureState::Corners:
            alpha = ArManager->GetCornersCount() > 0 ? 1.0f : 0.5f;
            break;
        case CaptureState::Init:
            break;
    }
    FadeUndoButton(alpha);
}

// Changes only the look of the button: Undo does not consult it, and the next UpdateUndoState or
// change to Corners overrides it.
void CaptureProcessManager::SetCanUndoState(bool canUndo) {
    FadeUndoButton(canUndo ? 1.0f : 0.5f);
}

void CaptureProcessManager::FinishCapture() {
    if (isFinishing || !isWired_) {
        return;
    }
    isFinishing = true;
    Veranto::Logger::Log("Capture is finished!");
    VibrationHelper::Vibrate();
    SetObjectActive(*ProcessCaptureManager, false);
    SetObjectActive(*ProcessWindoorsManager, false);

    orrin::ArManager& arManager = *ArManager;
    const WindoorsStep& windoors = *ProcessWindoorsManager;
    // A scene without the photo container (its lookup has logged why) hands over no photos.
    const CaptureDataContainer* photos = CaptureDataContainer::Instance();
    CloseRoomData room(arManager.GetCornerAttributes(), ItemsOf(windoors.DetectedObjectActors()),
                       ProcessSetHeightManager->GetCurrentHeight(),
                       photos != nullptr ? photos->ListPhotoAnnotations : nullptr);
    if (IsLidarPrototypeEnabled()) {
        room.SetListPlanes(ResearchPlanesDataCollector->GetDataCollectionPlanes());
    }
    if (!windoors.InsertedObjectActors().empty()) {
        room.SetListInsertedItems(ItemsOf(windoors.InsertedObjectActors()));
    }

    const std::string json = ToJson(room);
    Veranto::Logger::Log(json);
    SendEvent("OrrinCapture::FinishCapture");
    if (arManager.GetCornersCount() > 3) {
        SendEvent("OrrinCapture::FinishCaptureWithRoom");
    }
    if (IsLidarPrototypeEnabled()) {
        SendEvent("OrrinCapture::FinishCaptureWithLidar");
    }
    HostInterfaceService::Get(player())->CloseRoom(json);
}

void CaptureProcessManager::OnExitClick() {
    if (isFinishing || !isWired_) {
        return;
    }
    if (ArManager->GetCornersCount() > 2) {
        FinishCapture();
        return;
    }
    isFinishing = true;
    Veranto::Logger::Log("Finishing the screen");
    HostInterfaceService::Get(player())->CloseRoom("");
}

void CaptureProcessManager::ResetCapture() {
    // An undo that changes nothing (the doors-and-windows step can still undo but its undo is
    // held back, for instance while a detection request runs) would otherwise loop for ever.
    orrin::ArManager& arManager = *ArManager;
    while (CurrentCaptureState == CaptureState::Height ||
           CurrentCaptureState == CaptureState::Windoors ||
           (CurrentCaptureState == CaptureState::Corners && arManager.GetCornersCount() > 0)) {
        const CaptureState stateBefore = CurrentCaptureState;
        const int cornersBefore = arManager.GetCornersCount();
        const size_t undoEntriesBefore = arManager.GetUndoActionsCount();
        Undo();
        if (CurrentCaptureState == stateBefore && arManager.GetCornersCount() == cornersBefore &&
            arManager.GetUndoActionsCount() == undoEntriesBefore) {
            break;
        }
    }
    arManager.ResetCapture();
    CurrentCaptureState = CaptureState::Init;
    UpdateUiAccordingToState();
}

platform::OperationResult CaptureProcessManager::OnTranslationsReady(std::string_view json) {
    return TranslationsReceiver::Receive(json, "CaptureProcessManager");
}

void CaptureProcessManager::SendEvent(const std::string& eventName) {
    HostInterfaceService::Get(player())->SendAnalyticsEvent(eventName);
}

void CaptureProcessManager::UpdateUiAccordingToState() {
    switch (CurrentCaptureState) {
        case CaptureState::Init:
            SetObjectActive(*ProcessInitManager, true);
            SetObjectActive(*ProcessCaptureManager, false);
            SetObjectActive(*ProcessSetHeightManager, false);
            SetObjectActive(*ProcessWindoorsManager, false);
            break;
        case CaptureState::Corners:
            Veranto::Logger::Log("We start the corners!");
            ProcessInitManager->Disable();
            SetObjectActive(*ProcessCaptureManager, true);
            ProcessSetHeightManager->Disable();
            ProcessWindoorsManager->Disable();
            ProcessCaptureManager->Init();
            UndoButton->SetActive(true);
            FadeUndoButton(0.5f);
            break;
        case CaptureState::Height:
            SetObjectActive(*ProcessCaptureManager, false);
            ProcessCaptureManager->Disable();
            ProcessSetHeightManager->Enable();
            ProcessWindoorsManager->Disable();
            break;
        case CaptureState::Windoors:
            SetObjectActive(*ProcessSetHeightManager, false);
            ProcessWindoorsManager->Enable();
            break;
    }
}

void CaptureProcessManager::FadeUndoButton(float alpha) {
    // A new fade takes over from one still running, so the two never fight over the value.
    platform::CanvasGroup& canvas = *UndoButtonCanvas;
    platform::Tweens::Kill(canvas);
    platform::Tweens::Fade(canvas, alpha, AnimationUtils::ANIMATION_MEDIUM_DURATION);
    platform::Text& text = *UndoButtonText;
    platform::Tweens::Kill(text);
    platform::Tweens::Fade(text, alpha, AnimationUtils::ANIMATION_MEDIUM_DURATION);
}

float CaptureProcessManager::LidarCeilingHeight() const {
    if (!IsLidarPrototypeEnabled() || !AiPlaneManager->HasCeilingPlane()) {
        return 0.0f;
    }
    return AiPlaneManager->GetCeilingHeight();
}

bool CaptureProcessManager::IsLidarPrototypeEnabled() const {
    return ConfigManager::Current()->AiConfig.IsLidarPrototypeEnabled;
}

}  // namespace orrin
