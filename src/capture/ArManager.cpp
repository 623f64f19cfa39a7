#include "capture/ArManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/CornerActor.h"
#include "actors/DetectedCornerActor.h"
#include "actors/DetectedObjectActor.h"
#include "actors/SceneExtensions.h"
#include "actors/SceneObjectUtils.h"
#include "actors/WallActor.h"
#include "ar/ArAnchor.h"
#include "ar/ArAnchorManager.h"
#include "ar/ArCoachingOverlay.h"
#include "ar/ArPlane.h"
#include "ar/ArPlaneManager.h"
#include "ar/ArSession.h"
#include "ar/ArSessionOrigin.h"
#include "ar/TrackableIds.h"
#include "bridge/CaptureLayers.h"
#include "bridge/ConfigManager.h"
#include "bridge/HostInterfaceService.h"
#include "bridge/Logger.h"
#include "bridge/TranslationService.h"
#include "bridge/UiUtils.h"
#include "bridge/WallItemCatalogSelection.h"
#include "bridge/messages/ArConfigurationMessage.h"
#include "bridge/messages/ArDetectionWindowMessage.h"
#include "bridge/messages/IncomingMessage.h"
#include "bridge/messages/MessageReader.h"
#include "bridge/veranto/Logger.h"
#include "capture/ArUtils.h"
#include "capture/CaptureProcessManager.h"
#include "capture/VectorExtensions.h"
#include "depth/AiPlaneManager.h"
#include "depth/LidarPlaneActor.h"
#include "depth/ProcessLidarCapture.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/math/Plane.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "steps/ProcessCaptureManager.h"
#include "steps/ProcessInitManager.h"
#include "steps/ProcessSetHeightManager.h"
#include "steps/ProcessWindoorsManager.h"

namespace orrin {

using platform::Pose;
using platform::Quat;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float kHeightRaycastDistance = 33.0f;           // metres
constexpr float kMinAimedWallHeight = 0.5f;               // metres
constexpr float kLidarHeightThreshold = 2.0f;             // metres: a lower ceiling is not trusted
constexpr float kLidarSecondaryCornerMinDistance = 1.0f;  // metres, |dx| + |dz|
constexpr float kIpadOverlayWait = 0.1f;                  // seconds

Pose PoseAt(Vec3 position) {
    return VectorExtensions::ToPose(position);
}

std::string PoseText(const Pose& pose) {
    const Vec3 p = pose.position;
    const Quat r = pose.rotation;
    char text[160];
    std::snprintf(text, sizeof text, "((%.2f, %.2f, %.2f), (%.5f, %.5f, %.5f, %.5f))",
                  static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z),
                  static_cast<double>(r.x), static_cast<double>(r.y), static_cast<double>(r.z),
                  static_cast<double>(r.w));
    return text;
}

Pose WorldPoseOf(const platform::Transform& transform) {
    return Veranto::Extensions::SceneExtensions::ToPose(transform);
}

template <class T>
void DestroyObject(platform::Ref<T>& actor) {
    if (T* live = actor.get()) {
        live->gameObject().Destroy();
    }
    actor = nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Life cycle

void ArManager::Awake() {
    // The host reaches the dispatcher through ArNativeMessageReceiver, which also applies the
    // session configuration; only the configuration message comes here directly.
    ExposeOperation("OnConfigMessageReceived", [this](std::string_view text) {
        return OnConfigMessageReceived(text) ? platform::OperationResult::Done
                                             : platform::OperationResult::Unreadable;
    });

    orrin::CaptureProcessManager& process = CaptureProcessManager
                                                ? *CaptureProcessManager.get()
                                                : *orrin::CaptureProcessManager::Instance();
    nativeInterface = HostInterfaceService::Get(player());
    CaptureConfig = ConfigManager::Current();
    SubscribePlanes();
    if (auto* translations = Veranto::Tools::TranslationService::Instance()) {
        translations->OnOrrinLoaded(*nativeInterface);
    }
    if (process.CurrentCaptureState == CaptureState::Init &&
        !CaptureConfig->IsUsingNativeInitProcess) {
        nativeInterface->ToggleHelpMessage("AIM_FEET", true);
    }
    if (IsLidarInUse()) {
        process.SendEvent("OrrinCapture::LidarStartingCapture");
    }
}

void ArManager::Start() {
    if (auto* session = ARSession.get()) {
        session->Reset();
    }
    if (IsLidarInUse()) {
        SceneObjectUtils::DestroyObjectsWithTag("ArWallPlane");
    }
}

void ArManager::Update() {
    const orrin::CaptureProcessManager* process = CaptureProcessManager.get();
    const CaptureState state =
        process != nullptr ? process->CurrentCaptureState : CaptureState::Init;
    switch (state) {
        case CaptureState::Init:
        case CaptureState::Corners:
            UpdateForCapture();
            break;
        case CaptureState::Height:
            UpdateForSetHeight();
            break;
        case CaptureState::Windoors:
            UpdateForWindoors();
            break;
    }
}

void ArManager::OnDestroy() {
    UnsubscribePlanes();
    if (floorSubscription_ != 0) {
        if (auto* planes = PlaneManager.get()) {
            planes->planesChanged.Unsubscribe(floorSubscription_);
        }
        floorSubscription_ = 0;
    }
}

void ArManager::SubscribePlanes() {
    if (auto* planes = PlaneManager.get(); planes != nullptr && !planesSubscribed_) {
        planesSubscription_ = planes->planesChanged.Subscribe(
            [this](const ar::PlanesChangedArgs& changes) { OnPlanesChanged(changes); });
        planesSubscribed_ = true;
    }
}

void ArManager::UnsubscribePlanes() {
    if (!planesSubscribed_) {
        return;
    }
    if (auto* planes = PlaneManager.get()) {
        planes->planesChanged.Unsubscribe(planesSubscription_);
    }
    planesSubscribed_ = false;
}

// ---------------------------------------------------------------------------------------------
// Message dispatch

std::optional<NativeMessage> ArManager::OnNativeMessageReceived(
    const platform::JsonDocument& document, std::string_view text) {
    NativeMessage probe;
    std::string error;
    if (!ReadNativeMessage(document, probe, error)) {
        player().LogError("ArManager: unreadable message: " + error);
        return std::nullopt;
    }
    bool readable = true;
    std::string line = "Received message from native: ";
    line.append(text);
    Logger::Log(std::move(line));

    ProcessWindoorsManager* windoors =
        CaptureProcessManager ? CaptureProcessManager->ProcessWindoorsManager.get() : nullptr;
    switch (probe.Type) {
        case NativeMessage::TYPE_WINDOOR_DETECTION: {
            ArDetectionWindowMessage detection;
            if (!ReadArDetectionWindowMessage(document, detection, error)) {
                player().LogError("ArManager: unreadable detection: " + error);
                readable = false;
                break;
            }
            if (windoors != nullptr) {
                windoors->OnWindoorMessage(detection, FloorTransform(), &GetParentTransform());
            }
            break;
        }
        case NativeMessage::TYPE_WINDOOR_SYMBOL_CHANGED: {
            WallItemCatalogSelection selection;
            if (!ReadWallItemCatalogSelection(document, selection, error)) {
                player().LogError("ArManager: unreadable symbol choice: " + error);
                readable = false;
                break;
            }
            if (windoors != nullptr) {
                windoors->OnWallItemCatalogSelection(selection);
            }
            break;
        }
        case NativeMessage::TYPE_USE_IMPERIAL:
            WarnUnknownMembersOfBareMessage(document);
            // Nothing turns it back off: the scene starts metric and the host only opts in.
            CaptureConfig->IsUsingImperialMetrics = true;
            break;
        case NativeMessage::TYPE_HELP_CLOSED:
            WarnUnknownMembersOfBareMessage(document);
            if (CaptureProcessManager) {
                CaptureProcessManager->OnHelpMessageClosed();
            }
            break;
        case NativeMessage::TYPE_CORNER_DETECTION:
            readable = OnCornerDetectionMessage(document);
            break;
        case NativeMessage::TYPE_CONFIG_INIT:
            // Read and applied by ArNativeMessageReceiver, which passes every message through here.
            break;
        default:
            WarnUnhandledType(probe.Type);
            break;
    }
    if (!readable) {
        return std::nullopt;
    }
    return probe;
}

void ArManager::WarnUnknownMembersOfBareMessage(const platform::JsonDocument& document) {
    // The probe has read these members already and cannot fail here; reading them as a record
    // of its own only reports the members a host added.
    NativeMessage bare;
    std::string error;
    ReadBareNativeMessage(document, bare, error);
}

void ArManager::WarnUnhandledType(int32_t type) {
    std::string line = "ArManager: message type " + std::to_string(type);
    switch (type) {
        case NativeMessage::TYPE_SENSOR_CORNER_ADDED:
        case NativeMessage::TYPE_SENSOR_LIST_CORNERS:
        case NativeMessage::TYPE_SENSOR_CONFIG:
            line += " belongs to the sensor capture";
            break;
        case NativeMessage::TYPE_TRANSLATIONS:
            line +=
                " (or none): texts go to \"CaptureProcessManager\".\"OnTranslationsReady\" "
                "as a bare map";
            break;
        case NativeMessage::TYPE_AR_CONFIG:
            line += " goes to \"ArManager\".\"OnConfigMessageReceived\"";
            break;
        case NativeMessage::TYPE_BOOTSTRAP_AR:
        case NativeMessage::TYPE_BOOTSTRAP_SENSOR:
            line += " is a first message, and the capture scene is already open";
            break;
        default:
            line += " is not a message of the AR capture";
            break;
    }
    player().LogDevelopmentWarning(line + "; it is ignored.");
}

bool ArManager::OnConfigMessageReceived(std::string_view message) {
    IncomingMessage parsed(message);
    ArConfigurationMessage configuration;
    std::string error;
    if (!ReadArConfigurationMessage(parsed.document(), configuration, error)) {
        player().LogError("ArManager: unreadable configuration message: " + error);
        return false;
    }
    CaptureConfig->IsUsingUsElectricalSymbols = configuration.IsUsingUsElecticalSymbols;
    return true;
}

bool ArManager::OnCornerDetectionMessage(const platform::JsonDocument& document) {
    std::string error;
    if (!ReadAiDetectedCornerMessage(document, cornerMessage_, error)) {
        player().LogError("ArManager: unreadable corner detection: " + error);
        return false;
    }
    // What the recogniser's corners do to the capture is added with the corner detection.
    return true;
}

void ArManager::Log(std::string_view text) {
    Veranto::Logger::Log(text);
}

// ---------------------------------------------------------------------------------------------
// Floor choice and capture start

void ArManager::OnPlanesChanged(const ar::PlanesChangedArgs& changes) {
    for (ar::ArPlane* plane : changes.added) {
        listPlanes.emplace_back(plane);
    }
    const auto* planeManager = PlaneManager.get();
    const bool detecting = planeManager != nullptr && planeManager->isActiveAndEnabled();
    if ((changes.added.empty() && changes.updated.empty()) || !detecting) {
        return;
    }

    ar::ArPlane* chosen = nullptr;
    float chosenDistance = -1.0f;
    for (const auto& candidate : listPlanes) {
        ar::ArPlane* plane = candidate.get();
        if (plane == nullptr) {
            continue;
        }
        const float distance = GetDistanceBetweenPlaneAndCamera(*plane);
        if (ArUtils::CheckIfPlaneIsValid(*plane, distance, *CaptureConfig) &&
            distance > chosenDistance) {
            chosen = plane;
            chosenDistance = distance;
        }
    }
    if (chosen == nullptr) {
        chosen = !changes.added.empty() ? changes.added.front() : changes.updated.front();
    }
    if (chosen == nullptr) {
        return;
    }

    const ar::PlaneAlignment alignment = chosen->alignment();
    if (alignment != ar::PlaneAlignment::HorizontalUp &&
        alignment != ar::PlaneAlignment::HorizontalDown) {
        return;
    }
    orrin::CaptureProcessManager* process = CaptureProcessManager.get();
    ProcessInitManager* init = process != nullptr ? process->ProcessInitManager.get() : nullptr;
    const bool hasPrimaryPlane = static_cast<bool>(PrimaryPlane);
    if (!hasPrimaryPlane &&
        ArUtils::CheckIfPlaneIsValid(*chosen, GetDistanceBetweenPlaneAndCamera(*chosen),
                                     *CaptureConfig)) {
        InitPrimaryPlane(*chosen);
        return;
    }
    if (hasPrimaryPlane) {
        return;
    }
    if (chosen->transform().position().y > -CaptureConfig->MinPlaneDistanceFromCamera) {
        Veranto::Logger::Log("Surface is too close");
        if (init != nullptr) {
            init->ShowWarningMessage(WarningType::SURFACE_TOO_CLOSE, true);
            init->ForceDisableNativeInit();
        }
        return;
    }
    Veranto::Logger::Log("Move device");
    if (init != nullptr) {
        init->ShouldMoveDevice();
        init->ForceDisableNativeInit();
    }
}

float ArManager::GetDistanceBetweenPlaneAndCamera(const ar::ArPlane& plane) const {
    const platform::Transform* camera = GetCurrentCameraTransform();
    const float cameraY = camera != nullptr ? camera->position().y : 0.0f;
    return std::fabs(plane.transform().position().y - cameraY);
}

void ArManager::InitPrimaryPlane(ar::ArPlane& plane) {
    if (PrimaryPlane.get() == &plane) {
        return;
    }
    const bool hadPrimaryPlane = static_cast<bool>(PrimaryPlane);
    PrimaryPlane = &plane;
    hasFloor_ = true;

    const Pose pose = WorldPoseOf(plane.transform());
    if (auto* anchors = ARReferencePointManager.get()) {
        arReferencePoint = anchors->AttachAnchor(plane, pose);
    }
    if (auto* anchor = arReferencePoint.get()) {
        Veranto::Logger::Log("We have a reference point at " +
                             std::string(Veranto::Extensions::SceneExtensions::ToText(
                                 anchor->transform().position())));
    }
    if (!hadPrimaryPlane) {
        StartCoroutine(OnArCaptureReady(pose));
        UnsubscribePlanes();
        auto* planes = PlaneManager.get();
        if (planes != nullptr && floorSubscription_ == 0) {
            floorSubscription_ = planes->planesChanged.Subscribe(
                [this](const ar::PlanesChangedArgs& changes) { FollowFloor(changes); });
        }
    }
}

const platform::Transform* ArManager::FloorTransform() const {
    if (!hasFloor_) {
        return nullptr;
    }
    if (auto* anchor = arReferencePoint.get()) {
        return &anchor->transform();
    }
    return PrimaryPlane ? &PrimaryPlane->transform() : nullptr;
}

void ArManager::FollowFloor(const ar::PlanesChangedArgs& changes) {
    const ar::ArPlane* floor = PrimaryPlane.get();
    if (floor == nullptr ||
        std::find(changes.removed.begin(), changes.removed.end(), floor) == changes.removed.end()) {
        return;
    }
    // The plane manager has already moved the anchor on: to the plane that merged the floor
    // away, or to the session origin, where it keeps the floor's last pose.
    const ar::ArAnchor* anchor = arReferencePoint.get();
    PrimaryPlane = anchor != nullptr ? anchor->attachedPlane() : nullptr;
    if (PrimaryPlane) {
        Veranto::Logger::Log("The floor now follows the plane " +
                             ar::TrackableIds::ToString(PrimaryPlane->trackableId()));
    } else {
        Veranto::Logger::Log("The floor plane is gone; the floor stays where it was");
    }
}

platform::Task ArManager::OnArCaptureReady(Pose pose) {
    const bool nativeInit = CaptureConfig->IsUsingNativeInitProcess;
    const bool isIpad = UiUtils::IsIpad();
    if (nativeInit && !isIpad) {
        if (auto* overlay = ARKitCoachingOverlay.get()) {
            overlay->DisableCoaching(false);
        }
        co_await platform::Wait(APPLE_INIT_DURATION / 1000.0f);
    }
    if (!AimCorner) {
        if (auto* factory = ArObjectFactory.get()) {
            if (platform::SceneObject* aim =
                    factory->InstantiateCorner(GetParentTransform(), pose, true)) {
                AimCorner = aim->GetComponent<CornerActor>();
                aim->SetName("AimCorner");
            }
        }
    }
    if (CaptureProcessManager) {
        CaptureProcessManager->OnPrimaryPlaneDetected();
    }
    if (nativeInit) {
        if (isIpad) {
            if (auto* overlay = ARKitCoachingOverlay.get()) {
                overlay->DisableCoaching(false);
            }
            co_await platform::Wait(kIpadOverlayWait);
            if (auto* overlay = ARKitCoachingOverlay.get()) {
                overlay->SetEnabled(false);
            }
        }
        co_return;
    }
    co_await platform::Wait(TIME_MAX_PLANE_DETECTION / 1000.0f);
    if (auto* planes = PlaneManager.get()) {
        planes->SetEnabled(false);
    }
}

void ArManager::EnableArTracking() {
    if (auto* planes = PlaneManager.get()) {
        planes->SetEnabled(true);
    }
    if (auto* overlay = ARKitCoachingOverlay.get()) {
        overlay->SetEnabled(true);
    }
}

void ArManager::DisableArTracking() {
    if (auto* planes = PlaneManager.get()) {
        planes->SetEnabled(false);
    }
    if (auto* overlay = ARKitCoachingOverlay.get()) {
        overlay->SetEnabled(false);
    }
}

platform::Ray ArManager::GetCameraRay() const {
    const platform::Camera* camera = ArCamera.get();
    if (camera == nullptr) {
        return {};
    }
    const Vec3 centre(static_cast<float>(platform::Screen::width() / 2),
                      static_cast<float>(platform::Screen::height() / 2), 0.0f);
    return camera->ScreenPointToRay(centre);
}

platform::Camera* ArManager::GetCurrentCamera() const {
    return ArCamera.get();
}

platform::Transform* ArManager::GetCurrentCameraTransform() const {
    platform::Camera* camera = ArCamera.get();
    return camera != nullptr ? &camera->transform() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Height step

Veranto::Tools::Pair<Pose, platform::SceneObject*> ArManager::GetCameraHitOnHeightPlanes(
    bool shouldAdjustToCalculateHeight, bool overrideFromTouch) const {
    Veranto::Tools::Pair<Pose, platform::SceneObject*> result(Pose::identity(), nullptr);
    const platform::Camera* camera = ArCamera.get();
    if (camera == nullptr) {
        return result;
    }
    Vec3 screenPoint(static_cast<float>(platform::Screen::width() / 2),
                     static_cast<float>(platform::Screen::height() / 2), 0.0f);
    if (overrideFromTouch && platform::Input::touchCount() > 0) {
        const Vec2 touch = platform::Input::GetTouch(0).position;
        screenPoint = {touch.x, touch.y, 0.0f};
    }
    const platform::Ray ray = camera->ScreenPointToRay(screenPoint);
    platform::RaycastHit hit;
    const bool cast = platform::Physics::Raycast(
        ray, kHeightRaycastDistance, platform::Layers::Mask(CaptureLayers::kWallHeightPlane), hit);
    if (!cast || hit.point == Vec3::zero()) {
        return result;
    }
    const platform::Transform* floor = FloorTransform();
    Pose pose{ray.origin + ray.direction * hit.distance,
              floor != nullptr ? floor->rotation() : Quat::identity()};
    if (shouldAdjustToCalculateHeight && floor != nullptr) {
        pose.position.y -= floor->position().y;
    }
    result.Item1 = pose;
    result.Item2 = hit.collider != nullptr ? &hit.collider->gameObject() : nullptr;
    return result;
}

void ArManager::UpdateForSetHeight() {
    orrin::CaptureProcessManager* process = CaptureProcessManager.get();
    ProcessSetHeightManager* heightStep =
        process != nullptr ? process->ProcessSetHeightManager.get() : nullptr;
    if (heightStep == nullptr || !heightStep->IsInit()) {
        return;
    }
    const auto hit = GetCameraHitOnHeightPlanes(true, false);
    if (auto* marker = RaycastDebugger.get()) {
        marker->transform().SetPosition(hit.Item1.position);
    }
    if (!hit.Item1.IsIdentity()) {
        if (auto* label = DebugLabel.get()) {
            // Written in place: this runs every frame of the height step.
            char text[128];
            const auto position = Veranto::Extensions::SceneExtensions::ToText(hit.Item1.position);
            const int length = std::snprintf(text, sizeof text, "Hit at %s", position.data);
            label->SetText(std::string_view(
                text, std::clamp<size_t>(length > 0 ? static_cast<size_t>(length) : 0, 0,
                                         sizeof text - 1)));
        }
        WallActor* wall =
            hit.Item2 != nullptr ? hit.Item2->GetComponentInParent<WallActor>() : nullptr;
        const float height = std::max(kMinAimedWallHeight, hit.Item1.position.y);
        SetWallHeightFromPose(hit.Item1, height);
        process->OnHeightUpdated(hit.Item1, wall, height);
        return;
    }
    if (auto* label = DebugLabel.get()) {
        label->SetText("No raycast");
    }
    process->OnHeightUpdated(Pose::identity(), nullptr, 0.0f);
}

void ArManager::SetWallHeightFromPose(const Pose& /*pose*/, float height) {
    for (const auto& wall : listWallActors) {
        if (wall) {
            wall->SetHeight(height);
        }
    }
    for (const auto& corner : listCorners) {
        if (corner) {
            corner->SetHeight(height);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The aim

Pose ArManager::GetCurrentCameraAimAtScreenPoint(Vec2 screenPoint) const {
    const platform::Transform* floor = FloorTransform();
    const platform::Camera* camera = ArCamera.get();
    if (floor == nullptr || camera == nullptr) {
        return Pose::identity();
    }
    const platform::Transform& plane = *floor;
    const Vec3 normal = plane.rotation() * Vec3::up();
    const Vec3 point = plane.position();
    const platform::Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    const float facing = Vec3::Dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-6f) {
        return Pose::identity();
    }
    const float distance = Vec3::Dot(point - ray.origin, normal) / facing;
    if (!(distance > 0.0f)) {
        return Pose::identity();
    }
    Vec3 hit = ray.origin + ray.direction * distance;
    hit.y = plane.position().y;
    return {hit, plane.rotation()};
}

Pose ArManager::GetCurrentCameraAimPose() const {
    return GetCurrentCameraAimAtScreenPoint({static_cast<float>(platform::Screen::width() / 2),
                                             static_cast<float>(platform::Screen::height() / 2)});
}

void ArManager::UpdateForCapture() {
    if (AimCorner) {
        UpdateAimCorner();
        return;
    }
    orrin::CaptureProcessManager* process = CaptureProcessManager.get();
    if (process == nullptr || process->CurrentCaptureState != CaptureState::Init) {
        return;
    }
    ProcessInitManager* init = process->ProcessInitManager.get();
    platform::Camera* camera = ArCamera.get();
    if (init != nullptr && camera != nullptr) {
        init->OnCameraUpdated(*camera);
    }
}

void ArManager::UpdateAimCorner() {
    CornerActor& aimCorner = *AimCorner;
    Pose aim = GetCurrentCameraAimPose();
    lastAimSnapped = false;
    if (!aim.IsIdentity()) {
        captureHelper.ResetLastCornerInfo();
        bool green = true;
        const int count = GetCornersCount();
        if (count >= 2) {
            captureHelper.ComputeLastCornerInfo(listCorners[count - 2]->GetPose().position,
                                                listCorners[count - 1]->GetPose().position,
                                                aim.position);
            const LastCornerInfo& info = captureHelper.LastCornerInfo();
            if (info.isSnapped) {
                if (auto* marker = RaycastDebugger.get()) {
                    marker->transform().SetPosition(info.adjustedAimPosition);
                }
            } else {
                green = !info.isCloseTo90DegreeAngle && !info.isCloseToFlatAngle;
            }
        }
        aimCorner.UpdateAimColors(green);
        if (captureHelper.LastCornerInfo().isSnapped) {
            aim.position = captureHelper.LastCornerInfo().adjustedAimPosition;
            lastAimSnapped = true;
        }
        aimCorner.SetPoseAtBase(aim, false);
        if (count >= 1) {
            const Pose anchor = lidarSecondaryAimWallPosition != Vec3::zero()
                                    ? PoseAt(lidarSecondaryAimWallPosition)
                                    : listCorners[count - 1]->GetPose();
            const platform::Transform* camera = GetCurrentCameraTransform();
            const float sign =
                ArUtils::GetOrientationSign(aim, anchor, camera ? WorldPoseOf(*camera) : Pose{});
            const float distance = Vec3::Distance(aim.position, anchor.position);
            aimCorner.SetAimPosition(anchor, sign, distance);
            UpdateAimWall(aim, distance);
        }
    }
    lastAim = aim;

    RefreshCornerShape();
    captureHelper.UpdateTransientRoomData(cornerShape_);
    const bool canClose = captureHelper.CanCloseRoom(cornerShape_, aim.position);
    lastCanCloseRoom = canClose;
    if (CaptureProcessManager) {
        if (auto* corners = CaptureProcessManager->ProcessCaptureManager.get()) {
            corners->CanCloseRoom(canClose);
        }
    }
    if (canClose) {
        ShowDottedLine(true);
        if (!firstCornerCloseRoomActor && CaptureConfig->IsUsingTandorCircleMode) {
            if (auto* factory = ArObjectFactory.get()) {
                firstCornerCloseRoomActor = factory->InstantiateDetectedCornerActor(
                    GetParentTransform(), listCorners.front()->GetPose().position,
                    listCurrentDetectedCorners);
                if (firstCornerCloseRoomActor) {
                    firstCornerCloseRoomActor->SetAsClosingCorner();
                }
            }
        }
    } else {
        ShowDottedLine(false);
        if (firstCornerCloseRoomActor) {
            Veranto::Logger::Log("Can't close anymore, destroying the first");
            DetectedCornerActor* closing = firstCornerCloseRoomActor.get();
            std::erase_if(listCurrentDetectedCorners,
                          [closing](const auto& corner) { return corner.get() == closing; });
            DestroyObject(firstCornerCloseRoomActor);
        }
    }

    if (!listCurrentDetectedCorners.empty()) {
        std::erase_if(listCurrentDetectedCorners, [](const auto& corner) { return !corner; });
        const Vec3 aimPosition = aimCorner.transform().position();
        for (const auto& corner : listCurrentDetectedCorners) {
            corner->SetDistanceToAimCorner(
                VectorExtensions::DistanceOnXZOnly(aimPosition, corner->transform().position()));
        }
    }
}

void ArManager::RefreshCornerShape() {
    cornerShape_.clear();
    for (const auto& corner : listCorners) {
        if (corner) {
            cornerShape_.push_back({corner->GetPose().position, corner->IsStartingDoor});
        }
    }
}

void ArManager::ShowDottedLine(bool show) {
    platform::LineRenderer* line = DottedLineRenderer.get();
    if (line == nullptr) {
        return;
    }
    if (!show || listCorners.empty()) {
        line->gameObject().SetActive(false);
        return;
    }
    line->gameObject().SetActive(true);
    if (line->positionCount() != 2) {
        line->SetPositionCount(2);
    }
    line->SetPosition(0, listCorners.front()->GetPose().position);
    line->SetPosition(1, listCorners.back()->GetPose().position);
}

void ArManager::UpdateAimWall(const Pose& pose, float distance) {
    WallActor* aimWall = AimWall.get();
    if (aimWall == nullptr || listCorners.empty()) {
        return;
    }
    aimWall->SetPose(pose);
    CornerActor& lastCorner = *listCorners.back();
    WallActor* secondary = secondaryAimWall.get();
    if (!IsLidarInUse()) {
        aimWall->SetDistance(distance, lastCorner.transform());
        if (secondary != nullptr) {
            secondary->gameObject().SetActive(false);
        }
        return;
    }

    const platform::Camera* camera = ArCamera.get();
    const Vec3 lastCornerPosition = lastCorner.transform().position();
    const Vec3 viewport =
        camera != nullptr ? camera->WorldToViewportPoint(lastCornerPosition) : Vec3::zero();
    const orrin::AiPlaneManager* planes = AiPlaneManager.get();
    LidarPlaneActor* wall =
        planes != nullptr ? planes->GetLidarPlaneActorForDoubleCorners() : nullptr;
    if ((viewport.z >= 0.0f && viewport.x >= 0.0f && viewport.y >= 0.0f) || wall == nullptr) {
        aimWall->SetDistance(distance, lastCorner.transform());
        if (secondary != nullptr) {
            secondary->gameObject().SetActive(false);
        }
        lidarSecondaryAimWallPosition = Vec3::zero();
    } else {
        const Vec3 along = Vec3::Cross(Vec3::up(), wall->Normal);
        Vec3 point = lastCornerPosition + Vec3::Project(pose.position - lastCornerPosition, along);
        point.y = lastCornerPosition.y;
        // The aim wall runs to the pending corner on the second wall (where the secondary aim
        // wall stands); the secondary aim wall joins that corner to the last placed one.
        if (secondary != nullptr) {
            secondary->gameObject().SetActive(true);
            secondary->transform().SetPosition(point);
            secondary->SetDistance(distance, lastCorner.transform());
            aimWall->SetDistance(distance, secondary->transform());
        }
        lidarSecondaryAimWallPosition = point;
    }
    if (secondary != nullptr && !secondary->gameObject().activeSelf()) {
        lidarSecondaryAimWallPosition = Vec3::zero();
    }
}

// ---------------------------------------------------------------------------------------------
// Adding corners

bool ArManager::OnAddCornerClick(bool isDoor, bool isFromAi) {
    if (auto* planes = PlaneManager.get();
        planes != nullptr && planes->enabled() && !IsLidarInUse()) {
        // From the first corner on, the floor stays as found.
        planes->SetEnabled(false);
    }
    Pose pose = GetCurrentCameraAimPose();
    if (!isDoor && isFromAi && IsPointingAtAiDetectedCorner()) {
        pose = PoseAt(GetAiCornerPosition());
        if (DetectedCornerActor* aimed = GetAimedDetectedCorner()) {
            aimed->OnDetectedCornerUsed();
        }
    }
    if (pose.IsIdentity()) {
        return false;
    }
    if (!isFromAi) {
        for (const auto& detected : listCurrentDetectedCorners) {
            if (detected && !detected->IsClosingCorner) {
                detected->CheckForCloseCorners(listCorners);
            }
        }
    }
    AddLidarSecondaryCornerIfNeeded(pose);
    AddCorner(pose, isDoor, false);
    return true;
}

bool ArManager::AddLidarSecondaryCornerIfNeeded(const Pose& currentPose) {
    if (lidarSecondaryAimWallPosition == Vec3::zero() ||
        VectorExtensions::DistanceOnXZOnly(lidarSecondaryAimWallPosition, currentPose.position) <=
            kLidarSecondaryCornerMinDistance) {
        return false;
    }
    Vec3 position = lidarSecondaryAimWallPosition;
    position.y = currentPose.position.y;
    AddCorner(PoseAt(position), false, false);
    lidarSecondaryAimWallPosition = Vec3::zero();
    return true;
}

void ArManager::AddCorner(const Pose& pose, bool isDoor, bool /*isUsingAi*/) {
    Veranto::Logger::Log("Adding corner at " + PoseText(pose));
    const platform::Transform* camera = GetCurrentCameraTransform();
    const Vec3 cameraPosition = camera != nullptr ? camera->position() : Vec3::zero();
    nativeInterface->OnBeforeAddingCorner(pose.position.x, pose.position.y, pose.position.z,
                                          cameraPosition.x, cameraPosition.y, cameraPosition.z,
                                          GetCornersCount());
    RefreshCornerShape();
    if (captureHelper.IsCornerToCloseRoom(cornerShape_, pose.position)) {
        if (CaptureProcessManager) {
            CaptureProcessManager->OnRoomClosed();
        }
        return;
    }
    const float ceiling = CeilingHeight();

    orrin::ArObjectFactory* factory = ArObjectFactory.get();
    platform::SceneObject* object =
        factory != nullptr ? factory->InstantiateCorner(GetParentTransform(), pose, false)
                           : nullptr;
    CornerActor* corner = object != nullptr ? object->GetComponent<CornerActor>() : nullptr;
    if (corner == nullptr) {
        player().LogError("ArManager: the corner template could not be made");
        return;
    }
    corner->EnableWallMode();
    corner->SetPose(pose);
    Vec3 raised = object->transform().position();
    raised.y += object->transform().localScale().y;
    corner->setFinalPosition(raised);
    if (isDoor) {
        const bool endsDoor = !listCorners.empty() && listCorners.back()->IsStartingDoor;
        corner->SetDoorState(!endsDoor, endsDoor);
    }
    if (ceiling > kLidarHeightThreshold && IsLidarInUse()) {
        corner->EnableLidarMode(ceiling);
    }
    listCorners.emplace_back(corner);
    listUndoActions.emplace_back(UndoActionType::Corner);

    if (AimCorner) {
        AimCorner->EnableAdvancedAim();
    }
    if (listCorners.size() >= 2 && camera != nullptr) {
        factory->CreateWallBetweenTwoCorners(listCorners, listWallActors, *corner, pose,
                                             GetParentTransform(), *camera);
    }
    if (!AimWall) {
        InstantiateAimWall(pose);
    }
    if (CaptureProcessManager) {
        CaptureProcessManager->UpdateUndoState();
    }
}

void ArManager::InstantiateAimWall(const Pose& pose) {
    orrin::ArObjectFactory* factory = ArObjectFactory.get();
    if (factory == nullptr) {
        return;
    }
    if (platform::SceneObject* wall =
            factory->InstantiateWall(GetParentTransform(), pose, "AimWall")) {
        AimWall = wall->GetComponent<WallActor>();
        if (AimWall) {
            AimWall->IsAimingWall = true;
        }
    }
    if (IsLidarInUse()) {
        if (platform::SceneObject* wall =
                factory->InstantiateWall(GetParentTransform(), pose, "SecondaryAimWall")) {
            secondaryAimWall = wall->GetComponent<WallActor>();
            wall->SetActive(false);
        }
    }
    const float ceiling = CeilingHeight();
    if (ceiling > kLidarHeightThreshold && IsLidarInUse()) {
        Veranto::Logger::Log("Aim wall at " + std::to_string(ceiling));
        if (AimWall) {
            AimWall->SetHeight(ceiling);
        }
        if (secondaryAimWall) {
            secondaryAimWall->SetHeight(ceiling);
        }
    }
}

bool ArManager::CheckIfAnyCornerIsTooClose() const {
    return CheckIfAnyCornerIsTooClose(GetCurrentCameraAimPose().position);
}

bool ArManager::CheckIfAnyCornerIsTooClose(Vec3 position) const {
    const float limit = CaptureConfig->DistanceCornerTooClose;
    return std::any_of(listCorners.begin(), listCorners.end(), [&](const auto& corner) {
        return corner && VectorExtensions::DistanceOnXZOnly(corner->transform().position(),
                                                            position) <= limit;
    });
}

int ArManager::GetCornersCount() const {
    return static_cast<int>(listCorners.size());
}

bool ArManager::IsLastCornerStartOfDoor() const {
    return !listCorners.empty() && listCorners.back() && listCorners.back()->IsStartingDoor;
}

std::vector<CaptureCornerAttribute> ArManager::GetCornerAttributes() const {
    std::vector<CaptureCornerAttribute> attributes;
    attributes.reserve(listCorners.size());
    for (const auto& corner : listCorners) {
        if (corner) {
            attributes.push_back(corner->CaptureCornerAttribute);
        }
    }
    return attributes;
}

// ---------------------------------------------------------------------------------------------
// Closing, reopening and undo

void ArManager::OnRoomClosed() {
    if (listCorners.empty()) {
        return;
    }
    AddLidarSecondaryCornerIfNeeded(PoseAt(listCorners.front()->GetPose().position));
    CornerActor& first = *listCorners.front();
    CornerActor& last = *listCorners.back();
    const platform::Transform* camera = GetCurrentCameraTransform();
    const float sign =
        ArUtils::GetOrientationSign(WorldPoseOf(first.transform()), WorldPoseOf(last.transform()),
                                    camera != nullptr ? WorldPoseOf(*camera) : Pose{});
    if (auto* factory = ArObjectFactory.get()) {
        factory->CreateWallBetweenTwoPoints(listWallActors, GetParentTransform(), first.transform(),
                                            last.transform(), sign);
    }
    if (AimCorner) {
        AimCorner->gameObject().SetActive(false);
    }
    if (AimWall) {
        AimWall->gameObject().SetActive(false);
    }
    if (secondaryAimWall) {
        secondaryAimWall->gameObject().SetActive(false);
    }
    for (const auto& wall : listWallActors) {
        if (wall) {
            wall->EnableSetHeightMode();
        }
    }
    ShowDottedLine(false);
}

void ArManager::OnRoomReopened() {
    if (!listWallActors.empty()) {
        platform::Ref<WallActor> closing = listWallActors.back();
        listWallActors.pop_back();
        DestroyObject(closing);
    }
    if (AimCorner) {
        AimCorner->gameObject().SetActive(true);
    }
    if (AimWall) {
        DestroyObject(AimWall);
        DestroyObject(secondaryAimWall);
        if (!listCorners.empty()) {
            InstantiateAimWall(listCorners.back()->GetPose());
        }
    }
    for (const auto& wall : listWallActors) {
        if (wall) {
            wall->DisableSetHeightMode();
        }
    }
    for (const auto& corner : listCorners) {
        if (corner) {
            corner->ResetHeight();
        }
    }
}

void ArManager::Undo() {
    if (!listUndoActions.empty()) {
        const UndoAction last = listUndoActions.back();
        if (last.Type == UndoActionType::Wall) {
            if (CaptureProcessManager) {
                if (auto* lidar = CaptureProcessManager->ProcessLidarCapture.get()) {
                    lidar->UndoLastConfirmedWall();
                }
            }
        } else {
            if (!listCorners.empty()) {
                platform::Ref<CornerActor> corner = listCorners.back();
                listCorners.pop_back();
                DestroyObject(corner);
                if (!listWallActors.empty()) {
                    platform::Ref<WallActor> wall = listWallActors.back();
                    listWallActors.pop_back();
                    DestroyObject(wall);
                }
            }
        }
        listUndoActions.pop_back();
    }
    if (listCorners.empty() && AimWall) {
        if (AimCorner) {
            AimCorner->DisableAdvancedAim();
        }
        DestroyObject(AimWall);
        DestroyObject(secondaryAimWall);
    }
}

void ArManager::OnLidarWallConfirmed() {
    listUndoActions.emplace_back(UndoActionType::Wall);
}

void ArManager::OnLidarCeilingFound() {
    const float ceiling = CeilingHeight();
    if (!(ceiling > kLidarHeightThreshold) || !IsLidarInUse()) {
        return;
    }
    if (AimCorner) {
        AimCorner->EnableLidarMode(ceiling);
    }
    for (const auto& corner : listCorners) {
        if (corner) {
            corner->EnableLidarMode(ceiling);
        }
    }
    for (const auto& wall : listWallActors) {
        if (wall) {
            wall->SetHeight(ceiling);
        }
    }
    if (AimWall) {
        AimWall->SetHeight(ceiling);
    }
    if (secondaryAimWall) {
        secondaryAimWall->SetHeight(ceiling);
    }
}

void ArManager::ShowOrHideAimCorner(bool show) {
    if (AimCorner) {
        AimCorner->gameObject().SetActive(show);
    }
}

void ArManager::ShowOrHideAimWall(bool show) {
    if (AimWall) {
        AimWall->gameObject().SetActive(show);
    }
    if (secondaryAimWall) {
        secondaryAimWall->gameObject().SetActive(show);
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing a wall item

bool ArManager::StartSetCornerMode(bool shouldPointWithFinger) {
    const auto hit = GetCameraHitOnHeightPlanes(false, shouldPointWithFinger);
    if (hit.Item2 == nullptr) {
        return false;
    }
    isInSetCornerMode = true;
    if (auto* factory = ArObjectFactory.get()) {
        CurrentDetectedObjectActor = factory->InstantiateDetectedObjectWall(GetParentTransform());
    }
    if (auto* actor = CurrentDetectedObjectActor.get()) {
        // The item is drawn on the wall that carries the hit height plane.
        WallActor* wall = hit.Item2->GetComponentInParent<WallActor>();
        actor->SetStartPoint(wall != nullptr ? wall->gameObject() : *hit.Item2, hit.Item1.position);
    }
    return true;
}

void ArManager::UpdateForWindoors() {
    if (!isInSetCornerMode || !CurrentDetectedObjectActor || !CaptureProcessManager) {
        return;
    }
    if (auto* windoors = CaptureProcessManager->ProcessWindoorsManager.get()) {
        windoors->UpdateCurrentDetectedActor(*CurrentDetectedObjectActor);
    }
}

DetectedObjectActor* ArManager::EndSetCornerMode() {
    isInSetCornerMode = false;
    return CurrentDetectedObjectActor.get();
}

// ---------------------------------------------------------------------------------------------
// The rest

void ArManager::ResetCapture() {
    DestroyObject(AimCorner);
    PrimaryPlane = nullptr;
    hasFloor_ = false;
}

platform::Transform& ArManager::GetParentTransform() const {
    if (auto* anchor = arReferencePoint.get()) {
        return anchor->transform();
    }
    if (auto* origin = ARSessionOrigin.get()) {
        return origin->transform();
    }
    return transform();
}

void ArManager::OnDebugCornersClick() {
    platform::Camera* camera = ArCamera.get();
    if (camera == nullptr) {
        return;
    }
    for (const auto& corner : listCorners) {
        if (corner) {
            corner->EnableDebugMode(camera->gameObject());
        }
    }
}

void ArManager::SwitchArConfig(std::shared_ptr<ArCaptureConfig> config) {
    if (config) {
        CaptureConfig = std::move(config);
    }
}

bool ArManager::IsPointingAtAiDetectedCorner() const {
    return false;
}

DetectedCornerActor* ArManager::GetAimedDetectedCorner() const {
    return nullptr;
}

Vec3 ArManager::GetAiCornerPosition() const {
    return Vec3::zero();
}

void ArManager::StartToUseAutoDetectCorner() {}

void ArManager::OnDetectedCornerUsed() {}

void ArManager::RemoveAllDetectedCorners() {
    for (auto& corner : listCurrentDetectedCorners) {
        DestroyObject(corner);
    }
    listCurrentDetectedCorners.clear();
}

bool ArManager::IsLidarInUse() const {
    return CaptureConfig && CaptureConfig->AiConfig.IsLidarPrototypeEnabled;
}

float ArManager::CeilingHeight() const {
    const orrin::AiPlaneManager* planes = AiPlaneManager.get();
    return planes != nullptr ? planes->GetCeilingHeight() : 0.0f;
}

}  // namespace orrin
