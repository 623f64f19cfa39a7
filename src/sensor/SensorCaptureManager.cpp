#include "sensor/SensorCaptureManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "actors/ArUtils.h"
#include "actors/CornerActor.h"
#include "actors/SceneExtensions.h"
#include "actors/WallActor.h"
#include "bridge/AnimationUtils.h"
#include "bridge/ConfigManager.h"
#include "bridge/HostInterfaceService.h"
#include "bridge/PrefsHelper.h"
#include "bridge/ToastService.h"
#include "bridge/TranslationService.h"
#include "bridge/TranslationsReceiver.h"
#include "bridge/VibrationHelper.h"
#include "bridge/messages/MessageReader.h"
#include "bridge/messages/SensorCameraPositionMessage.h"
#include "bridge/messages/SensorConfigMessage.h"
#include "bridge/messages/SensorCornerAddedMessage.h"
#include "bridge/messages/SensorListCornersMessage.h"
#include "bridge/veranto/Logger.h"
#include "capture/CloseRoomData.h"
#include "capture/RoomResultJson.h"
#include "capture/WiringCheck.h"
#include "platform/input/Screen.h"
#include "platform/math/Ray.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sensor/SensorCameraCapturer.h"
#include "sensor/SensorCaptureCamera.h"
#include "ui/AddDoorButton.h"

namespace orrin {

using platform::Pose;
using platform::Quat;
using platform::SceneObject;
using platform::Vec3;

namespace {

constexpr const char* kAimCornerName = "AimCorner";
constexpr const char* kAimWallName = "AimWall";
constexpr const char* kFloorAnchorName = "Floor anchor";
constexpr const char* kFirstCornerHelp = "FirstCornerHelp";
constexpr const char* kDistanceWarning = "DistanceWarning";
constexpr const char* kLastCornerHint = "FirstCaptureLastCorner";
// The camera's pitch read back in [0, 360): above this it looks over the horizon.
constexpr float kPitchLookingUp = 90.0f;
// The floor is made once the camera is higher than this, metres.
constexpr float kMinHeightForFloor = 1.0f;

bool IsSaneCoordinate(float value, float limit) {
    return std::isfinite(value) && std::abs(value) <= limit;
}

bool IsSaneVector(const Vec3& v, float limit) {
    return IsSaneCoordinate(v.x, limit) && IsSaneCoordinate(v.y, limit) &&
           IsSaneCoordinate(v.z, limit);
}

template <class T>
void DestroyActor(platform::Ref<T>& actor) {
    if (T* live = actor.get()) {
        live->gameObject().Destroy();
    }
    actor = nullptr;
}

std::string_view ToTextView(const Veranto::Extensions::SceneExtensions::ShortText& text) {
    return std::string_view(text.data);
}

}  // namespace

void SensorCaptureManager::Awake() {
    ExposeOperations();
    NativeInterface = HostInterfaceService::Get(player());
    CaptureConfig = ConfigManager::Current();
    if (SensorCameraCapturer* capturer = CameraCapturer.get()) {
        // The configuration's value is the interval between two frames, in seconds.
        capturer->refreshRate = CaptureConfig->SensorCaptureTrackingFps;
    }
    isWired_ = CheckWiring();

    if (auto* translations = Veranto::Tools::TranslationService::Instance()) {
        translations->OnOrrinLoaded(*NativeInterface);
    }
    PrefsHelper prefs = PrefsHelper::Of(player());
    const int32_t count = prefs.ReadInt(PrefsHelper::PREFS_CAPTURE_COUNT);
    prefs.WriteInt(PrefsHelper::PREFS_CAPTURE_COUNT, count + 1);
    // The count just raised: the first three captures on a device get help.
    hasAssistance_ = count + 1 < CAPTURES_WITH_ASSISTANCE;
    startOfInitProcess = player().time();
    lastMessageUpdateTime = startOfInitProcess;
    if (!isWired_) {
        SetEnabled(false);
        return;
    }
    UndoButton->gameObject().SetActive(true);
    SetCanUndoState(false);
    DoneButton->gameObject().SetActive(false);
    labelText_.reserve(160);
}

void SensorCaptureManager::ExposeOperations() {
    ExposeOperation("OnTranslationsReady", [this](std::string_view json) {
        const platform::OperationResult result =
            TranslationsReceiver::Receive(json, "SensorCaptureManager");
        if (result == platform::OperationResult::Done) {
            OnTranslationsReady(json);
        }
        return result;
    });
    // The host's back button: the same exit as the scene's own exit control.
    ExposeOperation("OnExitClick", [this](std::string_view) {
        OnExitClick();
        return platform::OperationResult::Done;
    });
}

bool SensorCaptureManager::CheckWiring() {
    return WiringCheck("SensorCaptureManager")
        .Require(MainCamera, "MainCamera")
        .Require(PreviewCamera, "PreviewCamera")
        .Require(SceneContainer, "SceneContainer")
        .Require(CameraTransform, "CameraTransform")
        .Require(UndoButton, "UndoButton")
        .Require(CameraPreviewBackground, "CameraPreviewBackground")
        .Require(DoneButton, "DoneButton")
        .Require(AddCornerButton, "AddCornerButton")
        .Require(AddDoorButton, "AddDoorButton")
        .Require(DebugLabel, "DebugLabel")
        .Report(player());
}

platform::Transform& SensorCaptureManager::GetParentTransform() const {
    return SceneContainer->transform();
}

// --- Texts and toasts ------------------------------------------------------------------------

void SensorCaptureManager::OnTranslationsReady(std::string_view /*json*/) {
    // The map is in the translation service already; the door label shows its text from now.
    if (isWired_) {
        AddDoorButton->OnCornerAdded(IsLastCornerStartOfDoor());
    }
    if (hasAssistance_) {
        ShowHelpToast(kFirstCornerHelp);
    }
}

void SensorCaptureManager::ShowHelpToast(const std::string& message) {
    ToastService::Toaster(message, true);
}

void SensorCaptureManager::ShowWarningMessage(const std::string& message) {
    const double now = player().time();
    if (now - startOfInitProcess > WARNING_DELAY_AFTER_START &&
        now - lastMessageUpdateTime > WARNING_DELAY_AFTER_LAST) {
        ToastService::Toaster(message, true);
        lastMessageUpdateTime = now;
    }
}

// --- Host messages ---------------------------------------------------------------------------

bool SensorCaptureManager::OnNativeMessageReceived(const platform::JsonDocument& document) {
    NativeMessage probe;
    std::string error;
    if (!ReadNativeMessage(document, probe, error)) {
        player().LogError("SensorCaptureManager: unreadable message: " + error);
        return false;
    }
    bool readable = true;
    auto readAndHandle = [&](auto record, auto read, auto handle) {
        if (!read(document, record, error)) {
            player().LogError("SensorCaptureManager: unreadable message of type " +
                              std::to_string(probe.Type) + ": " + error);
            readable = false;
            return;
        }
        readable = (this->*handle)(record);
    };
    switch (probe.Type) {
        case NativeMessage::TYPE_SENSOR_CAMERA_POSITION:
            readAndHandle(SensorCameraPositionMessage{}, &ReadSensorCameraPositionMessage,
                          &SensorCaptureManager::OnCameraPositionMessage);
            break;
        case NativeMessage::TYPE_SENSOR_CORNER_ADDED:
            readAndHandle(SensorCornerAddedMessage{}, &ReadSensorCornerAddedMessage,
                          &SensorCaptureManager::OnCornerAddedMessage);
            break;
        case NativeMessage::TYPE_SENSOR_LIST_CORNERS:
            if (isCornerUpdateEnabled) {
                readAndHandle(SensorListCornersMessage{}, &ReadSensorListCornersMessage,
                              &SensorCaptureManager::OnListCornersMessage);
            }
            break;
        case NativeMessage::TYPE_SENSOR_CONFIG:
            readAndHandle(SensorConfigMessage{}, &ReadSensorConfigMessage,
                          &SensorCaptureManager::OnSensorConfigMessage);
            break;
        default:
            player().LogDevelopmentWarning("SensorCaptureManager: message type " +
                                           std::to_string(probe.Type) +
                                           " is not a message of the sensor capture; it is "
                                           "ignored.");
            break;
    }
    return readable;
}

bool SensorCaptureManager::OnCameraPositionMessage(const SensorCameraPositionMessage& message) {
    if (!IsSaneVector(message.CameraPosition, MAX_POSITION) ||
        !IsSaneVector(message.CameraRotation, MAX_ANGLE)) {
        player().LogError(
            "SensorCaptureManager: a camera pose (type 6) beyond any room: positions up to 10000 "
            "m and angles up to 36000 degrees are taken; the pose is dropped");
        return false;
    }
    if (!isWired_) {
        return true;
    }
    // Only the height follows the host: the camera stays above the origin.
    const float height = std::max(MIN_CAMERA_HEIGHT, message.CameraPosition.y);
    platform::Transform& camera = CameraTransform->transform();
    camera.SetLocalPosition({0.0f, height, 0.0f});
    camera.SetLocalEulerAngles(message.CameraRotation);
    hasCameraPose_ = true;
    WriteCameraLabel();
    if (!isArPlaneInit_ && camera.localPosition().y > kMinHeightForFloor) {
        InitFloorPlane();
    }
    // The pitch reads back in [0, 90] looking down and in [270, 360) looking up.
    if (camera.localEulerAngles().x > kPitchLookingUp) {
        ShowWarningMessage(kDistanceWarning);
    }
    if (!isCloseTheLoopMessageVisible && message.IsClosedDriftProcessed && hasAssistance_) {
        isCloseTheLoopMessageVisible = true;
        ShowWarningMessage(kLastCornerHint);
    }
    return true;
}

void SensorCaptureManager::WriteCameraLabel() {
    const platform::Transform& camera = CameraTransform->transform();
    labelText_.assign("Position: ");
    labelText_.append(
        ToTextView(Veranto::Extensions::SceneExtensions::ToText(camera.localPosition())));
    labelText_.append("/ Rotation: ");
    labelText_.append(
        ToTextView(Veranto::Extensions::SceneExtensions::ToText(camera.localEulerAngles())));
    DebugLabel->SetText(std::string_view(labelText_));
}

void SensorCaptureManager::InitFloorPlane() {
    const platform::Transform& camera = CameraTransform->transform();
    const Vec3 cameraPosition = camera.localPosition();
    // The floor lies the camera's height below the camera: here always at y = 0.
    const Vec3 floor{cameraPosition.x, cameraPosition.y - camera.localPosition().y,
                     cameraPosition.z};
    arPlane = platform::Plane(cameraPosition - floor, floor);
    SceneObject& anchor =
        gameObject().scene().CreateObject(kFloorAnchorName, &GetParentTransform());
    anchor.transform().SetLocalPosition(floor);
    anchor.transform().SetLocalScale(Vec3::one());
    isArPlaneInit_ = true;
    char text[128];
    const int length =
        std::snprintf(text, sizeof text, "Ground is at %g while camera is at %g",
                      static_cast<double>(floor.y), static_cast<double>(cameraPosition.y));
    DebugLabel->SetText(std::string_view(
        text,
        std::clamp<size_t>(length > 0 ? static_cast<size_t>(length) : 0, 0, sizeof text - 1)));
}

bool SensorCaptureManager::OnCornerAddedMessage(const SensorCornerAddedMessage& message) {
    if (!isWired_) {
        return true;
    }
    if (!hasCameraSetUp_ || !hasCameraPose_) {
        player().LogError(
            "SensorCaptureManager: a corner (type 7) before the camera set-up (type 9) and the "
            "first camera pose (type 6); it is dropped");
        return false;
    }
    if (!IsSaneVector(message.Position, MAX_POSITION)) {
        player().LogError(
            "SensorCaptureManager: a corner (type 7) beyond any room: positions up to 10000 m "
            "are taken; it is dropped");
        return false;
    }
    // The corner the status speaks of: the one this message adds, else the one of the oldest
    // press the host has not answered yet, else (a status nobody pressed for) the last one.
    const bool adds = !CaptureConfig->SensorUseRaycastForCorners;
    const bool answersPress = !adds && !pendingPresses_.empty();
    const CornerActor* subject = answersPress ? pendingPresses_.front().get() : LastCorner();
    if (IsUndoStatus(message.Status) && !adds && (subject == nullptr || subject != LastCorner())) {
        // Undoing the last corner here would take one the host never judged.
        if (answersPress) {
            pendingPresses_.pop_front();
        }
        player().LogError("SensorCaptureManager: status " + std::to_string(message.Status) +
                          " (type 7) undoes a corner that is not the last one placed (it was "
                          "undone, or the press placed none); nothing changes");
        return false;
    }
    if (answersPress) {
        pendingPresses_.pop_front();
    }
    if (adds) {
        const CornerActor* added = AddCornerAtPosition(message.Position, message.IsDoor);
        if (IsUndoStatus(message.Status) && added == nullptr) {
            player().LogError("SensorCaptureManager: status " + std::to_string(message.Status) +
                              " (type 7) undoes a corner that was not placed; nothing is undone");
            return false;
        }
    }
    HandleCornerStatus(message.Status);
    return true;
}

bool SensorCaptureManager::IsUndoStatus(int status) {
    return status == STATUS_UNDO || status == STATUS_DOOR_TOO_NARROW || status == STATUS_DUPLICATE;
}

void SensorCaptureManager::HandleCornerStatus(int status) {
    const char* warning = nullptr;
    bool undo = false;
    switch (status) {
        case STATUS_UNDO:
            undo = true;
            break;
        case STATUS_CLOSE_BEFORE_START_DOOR:
            warning = "WrongSequence_DoNotCloseAWallBeforeStartingADoor";
            break;
        case STATUS_START_AFTER_CLOSE_DOOR:
            warning = "WrongSequence_DoNotStartAWallAfterClosingADoor";
            break;
        case STATUS_DOOR_TOO_NARROW:
            undo = true;
            warning = "DoorTooNarrow";
            break;
        case STATUS_DUPLICATE:
            undo = true;
            warning = "DuplicateCorner";
            break;
        case STATUS_PROBABLE_DUPLICATE:
            warning = "ProbableDuplicateCorner";
            break;
        case STATUS_SECOND_CORNER_HELP:
            warning = "SecondCornerHelp";
            break;
        default:
            break;
    }
    if (undo) {
        OnUndoCornerClick();
    }
    if (warning != nullptr && hasAssistance_) {
        ShowWarningMessage(warning);
    }
}

bool SensorCaptureManager::OnListCornersMessage(const SensorListCornersMessage& message) {
    if (message.ListPositions.size() > MAX_LISTED_CORNERS) {
        player().LogError("SensorCaptureManager: a list of " +
                          std::to_string(message.ListPositions.size()) +
                          " corrected corners (type 8); at most 1000 are taken, none moves");
        return false;
    }
    const bool sane =
        std::all_of(message.ListPositions.begin(), message.ListPositions.end(),
                    [](const Vec3& position) { return IsSaneVector(position, MAX_POSITION); });
    if (!sane) {
        player().LogError(
            "SensorCaptureManager: a corrected corner (type 8) beyond any room: positions up to "
            "10000 m are taken; none moves");
        return false;
    }
    if (!isWired_) {
        return true;
    }
    // Only the corner objects move: walls, the aim and the recorded corners stay.
    const size_t count = std::min(listCorners.size(), message.ListPositions.size());
    for (size_t i = 0; i < count; ++i) {
        CornerActor* corner = listCorners[i].get();
        if (corner == nullptr) {
            continue;
        }
        platform::Transform& transform = corner->transform();
        if (transform.localPosition() != message.ListPositions[i]) {
            transform.SetLocalPosition(message.ListPositions[i]);
        }
    }
    return true;
}

bool SensorCaptureManager::OnSensorConfigMessage(const SensorConfigMessage& message) {
    const bool finite = std::isfinite(message.FovX) && std::isfinite(message.FovY) &&
                        std::isfinite(message.FocalLength) && std::isfinite(message.SensorSizeX) &&
                        std::isfinite(message.SensorSizeY);
    // FovX is thousandths of a radian: a field of view is above 0 and below a half turn.
    if (!finite || !(message.FovX > 0.0f) || message.FovX >= 3141.59f ||
        message.SensorSizeX < 0.0f || message.SensorSizeY < 0.0f) {
        player().LogError(
            "SensorCaptureManager: a camera set-up (type 9) no camera has: FovX must be above 0 "
            "and below 3141.59 (thousandths of a radian), the sensor sizes 0 or more; it is "
            "dropped");
        return false;
    }
    Veranto::Logger::Log("Fov from config is " + std::to_string(message.FovX));
    if (!isWired_) {
        return true;
    }
    SensorCameraConfig config;
    config.FovX = message.FovX;
    config.FovY = message.FovY;
    config.SensorSizeX = message.SensorSizeX;
    config.SensorSizeY = message.SensorSizeY;
    config.FocalLength = message.FocalLength;
    MainCamera->UpdateFieldOfView(config);
    PreviewCamera->UpdateFieldOfView(config);
    hasCameraSetUp_ = true;
    if (hasAssistance_) {
        ShowHelpToast(kFirstCornerHelp);
    }
    return true;
}

// --- Each frame ------------------------------------------------------------------------------

Pose SensorCaptureManager::MainCameraPose() const {
    const platform::Transform& camera = MainCamera->transform();
    return Pose{camera.position(), camera.rotation()};
}

std::optional<Vec3> SensorCaptureManager::CenterHitOnFloor() const {
    const platform::Camera* camera = isArPlaneInit_ ? MainCamera->camera() : nullptr;
    if (camera == nullptr) {
        return std::nullopt;
    }
    const Vec3 center{static_cast<float>(platform::Screen::width() / 2),
                      static_cast<float>(platform::Screen::height() / 2), 0.0f};
    const platform::Ray ray = camera->ScreenPointToRay(center);
    float enter = 0.0f;
    if (!arPlane.Raycast(ray, enter) || !(enter > 0.0f)) {
        return std::nullopt;
    }
    return ray.GetPoint(enter);
}

void SensorCaptureManager::Update() {
    if (!isArPlaneInit_) {
        return;
    }
    if (const std::optional<Vec3> hit = CenterHitOnFloor()) {
        UpdateAim(*hit);
    }
}

void SensorCaptureManager::UpdateAim(Vec3 hit) {
    const Pose pose{hit, Quat::identity()};
    if (!aimCorner) {
        SceneObject* object = player().Instantiate(CornerTemplate, &GetParentTransform());
        CornerActor* corner = object != nullptr ? object->GetComponent<CornerActor>() : nullptr;
        if (corner == nullptr) {
            player().LogError("SensorCaptureManager: the corner template could not be made");
            // Not retried every frame: the aim stays away.
            isArPlaneInit_ = false;
            return;
        }
        object->transform().SetPositionAndRotation(pose.position, pose.rotation);
        corner->SetCornerAsAim();
        object->SetName(kAimCornerName);
        aimCorner = corner;
        return;
    }
    aimCorner->SetPoseAtBase(pose, false);
    const CornerActor* last = LastCorner();
    if (last == nullptr) {
        return;
    }
    const Pose& lastPose = last->GetPose();
    const float orientationSign = ArUtils::GetOrientationSign(pose, lastPose, MainCameraPose());
    const float distance = Vec3::Distance(hit, lastPose.position);
    aimCorner->SetAimPosition(lastPose, orientationSign, distance);
    if (aimWall) {
        aimWall->SetPose(pose);
        aimWall->SetDistance(distance, last->transform());
    }
}

// --- Corners ---------------------------------------------------------------------------------

CornerActor* SensorCaptureManager::LastCorner() const {
    return listCorners.empty() ? nullptr : listCorners.back().get();
}

bool SensorCaptureManager::IsLastCornerStartOfDoor() const {
    const CornerActor* last = LastCorner();
    return last != nullptr && last->IsStartingDoor;
}

void SensorCaptureManager::OnAddCornerClick(bool isDoor) {
    Veranto::Logger::Log("Adding corner");
    if (isWired_ && CaptureConfig->SensorUseRaycastForCorners) {
        CornerActor* added = nullptr;
        if (const std::optional<Vec3> hit = CenterHitOnFloor()) {
            added = AddCornerAtPosition(*hit, isDoor);
        } else {
            Veranto::Logger::Log("No hit point from camera");
        }
        // The host answers each press with a status for the corner it placed (or not).
        if (pendingPresses_.size() >= MAX_PENDING_PRESSES) {
            pendingPresses_.pop_front();
        }
        pendingPresses_.emplace_back(added);
    }
    if (isDoor) {
        NativeInterface->OnAddDoorClick();
    } else {
        NativeInterface->OnAddCornerClick();
    }
}

CornerActor* SensorCaptureManager::AddCornerAtPosition(Vec3 position, bool isDoor) {
    cornerShape_.clear();
    for (const auto& corner : listCorners) {
        if (corner) {
            cornerShape_.push_back({corner->GetPose().position, corner->IsStartingDoor});
        }
    }
    if (arCaptureHelper.IsCornerToCloseRoom(cornerShape_, position)) {
        OnDoneClick();
        return nullptr;
    }
    const Pose pose{position, Quat::identity()};
    SceneObject* object = player().Instantiate(CornerTemplate, &GetParentTransform());
    CornerActor* corner = object != nullptr ? object->GetComponent<CornerActor>() : nullptr;
    if (corner == nullptr) {
        player().LogError("SensorCaptureManager: the corner template could not be made");
        return nullptr;
    }
    object->transform().SetPositionAndRotation(pose.position, pose.rotation);
    corner->EnableWallModeForSensorCapture();
    corner->SetPose(pose);
    Vec3 raised = object->transform().position();
    raised.y += object->transform().localScale().y;
    corner->setFinalPosition(raised);
    if (isDoor) {
        const bool endsDoor = IsLastCornerStartOfDoor();
        corner->SetDoorState(!endsDoor, endsDoor);
        UpdateDoorButton(corner->IsStartingDoor);
    }
    CornerActor* previous = LastCorner();
    listCorners.emplace_back(corner);
    SetCanUndoState(true);
    VibrationHelper::Vibrate();

    if (aimCorner) {
        aimCorner->EnableAdvancedAim();
    }
    if (previous != nullptr) {
        SceneObject* wall = player().Instantiate(WallTemplate, &GetParentTransform());
        WallActor* actor = wall != nullptr ? wall->GetComponent<WallActor>() : nullptr;
        if (actor != nullptr) {
            wall->transform().SetPositionAndRotation(raised, Quat::identity());
            actor->SetDistance(
                Vec3::Distance(object->transform().position(), previous->transform().position()),
                previous->transform());
            actor->OnWallSet();
            listWallActors.emplace_back(actor);
        } else {
            player().LogError("SensorCaptureManager: the wall template could not be made");
        }
    }
    if (!aimWall) {
        SceneObject* wall = player().Instantiate(WallTemplate, &GetParentTransform());
        if (WallActor* actor = wall != nullptr ? wall->GetComponent<WallActor>() : nullptr) {
            wall->transform().SetPositionAndRotation(position, Quat::identity());
            wall->SetName(kAimWallName);
            actor->IsAimingWall = true;
            aimWall = actor;
        }
    }
    if (!DoneButton->gameObject().activeSelf() &&
        GetCornersCount() > CORNERS_TO_ENABLE_DONE_BUTTON) {
        AnimationUtils::FadeIn(*DoneButton);
    }
    return corner;
}

void SensorCaptureManager::UpdateDoorButton(bool isEndOfDoor) {
    AddDoorButton->OnCornerAdded(isEndOfDoor);
    AddCornerButton->SetInteractable(!isEndOfDoor);
}

void SensorCaptureManager::OnUndoCornerClick() {
    if (!isWired_) {
        return;
    }
    if (!listCorners.empty()) {
        DestroyActor(listCorners.back());
        listCorners.pop_back();
        if (!listWallActors.empty()) {
            DestroyActor(listWallActors.back());
            listWallActors.pop_back();
        }
        NativeInterface->OnUndoCornerClick();
    }
    if (listCorners.empty()) {
        if (aimCorner) {
            aimCorner->DisableAdvancedAim();
        }
        DestroyActor(aimWall);
        SetCanUndoState(false);
    }
    if (DoneButton->gameObject().activeSelf() &&
        GetCornersCount() <= CORNERS_TO_ENABLE_DONE_BUTTON) {
        AnimationUtils::FadeOut(*DoneButton, true);
    }
    UpdateDoorButton(IsLastCornerStartOfDoor());
}

void SensorCaptureManager::SetCanUndoState(bool canUndo) {
    if (UndoButton) {
        UndoButton->SetInteractable(canUndo);
    }
}

void SensorCaptureManager::ResetPlane() {
    isArPlaneInit_ = false;
}

// --- Finishing -------------------------------------------------------------------------------

void SensorCaptureManager::OnDoneClick() {
    std::vector<CaptureCornerAttribute> corners;
    corners.reserve(listCorners.size());
    for (const auto& corner : listCorners) {
        if (corner) {
            corners.push_back(corner->CaptureCornerAttribute);
        }
    }
    const CloseRoomData room(std::move(corners), {}, 0.0f, nullptr);
    const std::string json = ToJson(room);
    Veranto::Logger::Log(json);
    NativeInterface->CloseRoom(json);
}

void SensorCaptureManager::OnExitClick() {
    if (isFinishing_) {
        return;
    }
    if (GetCornersCount() > 2) {
        OnDoneClick();
        return;
    }
    isFinishing_ = true;
    Veranto::Logger::Log("Finishing the screen");
    NativeInterface->CloseRoom("");
}

// --- Debug controls --------------------------------------------------------------------------

void SensorCaptureManager::OnCornersUpdateClick() {
    isCornerUpdateEnabled = !isCornerUpdateEnabled;
    ToastService::Toaster(
        std::string("Corner updated: ") + (isCornerUpdateEnabled ? "True" : "False"), false);
}

void SensorCaptureManager::OnDecreaseFovClick() {
    platform::Camera* camera = isWired_ ? MainCamera->camera() : nullptr;
    if (camera == nullptr) {
        return;
    }
    camera->SetFieldOfView(camera->fieldOfView() - 1.0f);
    ToastService::Toaster("New FOV is " + std::to_string(camera->fieldOfView()), false);
}

void SensorCaptureManager::OnIncreaseFovClick() {
    if (!isWired_) {
        return;
    }
    const float inset = -PreviewCamera->CameraHeightMargin;
    platform::RectTransform& background = *CameraPreviewBackground;
    // A bottom inset is the lower offset; a top inset the upper offset turned over.
    background.SetOffsetMin({background.offsetMin().x, inset});
    background.SetOffsetMax({background.offsetMax().x, -inset});
    ToastService::Toaster("Applying a margin of w " + std::to_string(inset), false);
}

void SensorCaptureManager::OnDebugChangeCameraFovClick() {
    if (!isWired_) {
        return;
    }
    MainCamera->UpdateFovAngle();
    PreviewCamera->UpdateFovAngle();
    const platform::Camera* camera = MainCamera->camera();
    ToastService::Toaster("FOV is now set to ARConfig values with FOV " +
                              std::to_string(camera != nullptr ? camera->fieldOfView() : 0.0f),
                          false);
}

void SensorCaptureManager::OnDebugChangeResolutionClick() {
    if (!isWired_) {
        return;
    }
    MainCamera->ChangeScreenConfiguration();
    PreviewCamera->ChangeScreenConfiguration();
}

}  // namespace orrin
