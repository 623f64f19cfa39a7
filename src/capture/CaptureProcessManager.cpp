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
#include "capture/RoomResultJson.h"
#include "depth/AiPlaneManager.h"
#include "depth/LidarPlaneActor.h"
#include "depth/ResearchPlanesDataCollector.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "steps/ProcessCaptureManager.h"
#include "steps/ProcessInitManager.h"
#include "steps/ProcessSetHeightManager.h"
#include "steps/ProcessWindoorsManager.h"

namespace orrin {

namespace {

constexpr float kLidarAutoHeightThreshold = 2.0f;  // metres: a lower ceiling is not trusted

void SetObjectActive(platform::Component* component, bool active) {
    if (component != nullptr) {
        component->gameObject().SetActive(active);
    }
}

bool IsObjectActive(const platform::Component* component) {
    return component != nullptr && component->gameObject().activeInHierarchy();
}

std::vector<WallItem> ItemsOf(const std::vector<platform::Ref<DetectedObjectActor>>& actors) {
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
        if (isFinishing) {
            player().LogError("CaptureProcessManager: OnExitClick refused: the capture has ended.");
            return platform::OperationResult::Refused;
        }
        OnExitClick();
        return platform::OperationResult::Done;
    });
    CurrentCaptureState = CaptureState::Init;
    UpdateUiAccordingToState();
}

void CaptureProcessManager::OnPrimaryPlaneDetected() {
    Veranto::Logger::Log("Primary plane detected!");
    CurrentCaptureState = CaptureState::Corners;
    UpdateUiAccordingToState();
}

void CaptureProcessManager::OnRoomClosed() {
    // The room closes once, from the corner step, on a loop that has corners to close.
    if (CurrentCaptureState != CaptureState::Corners || isFinishing ||
        ArManager::Instance()->GetCornersCount() < 3) {
        player().LogError("CaptureProcessManager: OnRoomClosed refused: no room to close.");
        return;
    }
    ArManager::Instance()->OnRoomClosed();
    CurrentCaptureState = CaptureState::Height;

    const float ceiling = LidarCeilingHeight();
    if (ceiling > kLidarAutoHeightThreshold) {
        UpdateUiAccordingToState();
        ArManager::Instance()->SetWallHeightFromPose({{0.0f, ceiling, 0.0f}, {}}, ceiling);
        if (auto* height = ProcessSetHeightManager.get()) {
            height->SetHeightFromLidar(ceiling);
        }
        CurrentCaptureState = CaptureState::Windoors;
        Veranto::Logger::Log("Setting auto height of " + std::to_string(ceiling));
    }
    UpdateUiAccordingToState();
    VibrationHelper::Vibrate();
    SendEvent("OrrinCapture::RoomClosed");
}

void CaptureProcessManager::OnHeightUpdated(const platform::Pose& raycastPose, WallActor* wallActor,
                                            float height) {
    if (auto* step = ProcessSetHeightManager.get()) {
        step->UpdateHeight(raycastPose, wallActor, height);
    }
}

void CaptureProcessManager::OnHeightSet(float /*height*/) {
    CurrentCaptureState = CaptureState::Windoors;
    UpdateUiAccordingToState();
}

void CaptureProcessManager::CanCloseRoom(bool canCloseRoom) {
    if (auto* corners = ProcessCaptureManager.get()) {
        corners->CanCloseRoom(canCloseRoom);
    }
}

void CaptureProcessManager::OnHelpMessageClosed() {
    if (auto* init = ProcessInitManager.get(); IsObjectActive(init)) {
        init->OnHelpMessageClosed();
    } else if (auto* corners = ProcessCaptureManager.get(); IsObjectActive(corners)) {
        corners->HideFirstUsePopup();
    } else if (auto* height = ProcessSetHeightManager.get(); IsObjectActive(height)) {
        height->HideFirstUsePopup();
    } else if (auto* windoors = ProcessWindoorsManager.get(); IsObjectActive(windoors)) {
        windoors->HideFirstUsePopup();
    }
}

void CaptureProcessManager::Undo() {
    SendEvent("OrrinCapture::Undo");
    switch (CurrentCaptureState) {
        case CaptureState::Windoors: {
            auto* windoors = ProcessWindoorsManager.get();
            if (windoors != nullptr && windoors->CanUndo()) {
                windoors->Undo();
                break;
            }
            CurrentCaptureState =
                LidarCeilingHeight() > 0.0f ? CaptureState::Corners : CaptureState::Height;
            UpdateUiAccordingToState();
            if (CurrentCaptureState == CaptureState::Corners) {
                ArManager::Instance()->OnRoomReopened();
            }
            break;
        }
        case CaptureState::Height:
            CurrentCaptureState = CaptureState::Corners;
            UpdateUiAccordingToState();
            ArManager::Instance()->OnRoomReopened();
            break;
        case CaptureState::Corners:
            ArManager::Instance()->Undo();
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
            alpha = ArManager::Instance()->GetCornersCount() > 0 ? 1.0f : 0.5f;
            break;
        case CaptureState::Init:
            break;
    }
    FadeUndoButton(alpha);
}

void CaptureProcessManager::SetCanUndoState(bool canUndo) {
    FadeUndoButton(canUndo ? 1.0f : 0.5f);
}

void CaptureProcessManager::FinishCapture() {
    if (isFinishing) {
        return;
    }
    isFinishing = true;
    Veranto::Logger::Log("Capture is finished!");
    VibrationHelper::Vibrate();
    SetObjectActive(ProcessCaptureManager.get(), false);
    SetObjectActive(ProcessWindoorsManager.get(), false);

    ArManager& arManager = *ArManager::Instance();
    auto* windoors = ProcessWindoorsManager.get();
    auto* height = ProcessSetHeightManager.get();
    CloseRoomData room(
        arManager.GetCornerAttributes(),
        windoors != nullptr ? ItemsOf(windoors->ListDetectedObjectActors) : std::vector<WallItem>{},
        height != nullptr ? height->currentHeight : 0.0f,
        CaptureDataContainer::Instance()->ListPhotoAnnotations);
    if (IsLidarPrototypeEnabled()) {
        if (auto* planes = ResearchPlanesDataCollector.get()) {
            room.SetListPlanes(planes->GetDataCollectionPlanes());
        }
    }
    if (windoors != nullptr && !windoors->ListInsertedObjectActors.empty()) {
        room.SetListInsertedItems(ItemsOf(windoors->ListInsertedObjectActors));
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
    if (isFinishing) {
        return;
    }
    if (ArManager::Instance()->GetCornersCount() > 2) {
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
    ArManager& arManager = *ArManager::Instance();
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
            SetObjectActive(ProcessInitManager.get(), true);
            SetObjectActive(ProcessCaptureManager.get(), false);
            SetObjectActive(ProcessSetHeightManager.get(), false);
            SetObjectActive(ProcessWindoorsManager.get(), false);
            break;
        case CaptureState::Corners:
            Veranto::Logger::Log("We start the corners!");
            if (auto* init = ProcessInitManager.get()) {
                init->Disable();
            }
            SetObjectActive(ProcessCaptureManager.get(), true);
            if (auto* height = ProcessSetHeightManager.get()) {
                height->Disable();
            }
            if (auto* windoors = ProcessWindoorsManager.get()) {
                windoors->Disable();
            }
            if (auto* corners = ProcessCaptureManager.get()) {
                corners->Init();
            }
            if (auto* undo = UndoButton.get()) {
                undo->SetActive(true);
            }
            FadeUndoButton(0.5f);
            break;
        case CaptureState::Height:
            SetObjectActive(ProcessCaptureManager.get(), false);
            if (auto* corners = ProcessCaptureManager.get()) {
                corners->Disable();
            }
            if (auto* height = ProcessSetHeightManager.get()) {
                height->Enable();
            }
            if (auto* windoors = ProcessWindoorsManager.get()) {
                windoors->Disable();
            }
            break;
        case CaptureState::Windoors:
            SetObjectActive(ProcessSetHeightManager.get(), false);
            if (auto* windoors = ProcessWindoorsManager.get()) {
                windoors->Enable();
            }
            break;
    }
}

void CaptureProcessManager::FadeUndoButton(float alpha) {
    // A new fade takes over from one still running, so the two never fight over the value.
    if (auto* canvas = UndoButtonCanvas.get()) {
        platform::Tweens::Kill(*canvas);
        platform::Tweens::Fade(*canvas, alpha, AnimationUtils::ANIMATION_MEDIUM_DURATION);
    }
    if (auto* text = UndoButtonText.get()) {
        platform::Tweens::Kill(*text);
        platform::Tweens::Fade(*text, alpha, AnimationUtils::ANIMATION_MEDIUM_DURATION);
    }
}

float CaptureProcessManager::LidarCeilingHeight() const {
    const auto* planes = AiPlaneManager.get();
    if (!IsLidarPrototypeEnabled() || planes == nullptr || !planes->CeilingPlane) {
        return 0.0f;
    }
    return planes->GetCeilingHeight();
}

bool CaptureProcessManager::IsLidarPrototypeEnabled() const {
    return ConfigManager::Current()->AiConfig.IsLidarPrototypeEnabled;
}

}  // namespace orrin
