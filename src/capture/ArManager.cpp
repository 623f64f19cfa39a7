#include "capture/ArManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/ArUtils.h"
#include "actors/ContextAwarenessTypeExtensions.h"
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
#include "capture/AimSource.h"
#include "capture/CaptureProcessManager.h"
#include "capture/CornerStep.h"
#include "capture/DepthPlanes.h"
#include "capture/HeightStep.h"
#include "capture/InitStep.h"
#include "capture/LidarCornerStep.h"
#include "capture/VectorExtensions.h"
#include "capture/WindoorsStep.h"
#include "capture/WiringCheck.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/math/Plane.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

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
    // snprintf cuts the text to 159 characters and a terminator, so very large coordinates shorten
    // the log line instead of overrunning the buffer.
    std::snprintf(text, sizeof text, "((%.2f, %.2f, %.2f), (%.5f, %.5f, %.5f, %.5f))",
                  static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z),
                  static_cast<double>(r.x), static_cast<double>(r.y), static_cast<double>(r.z),
                  static_cast<double>(r.w));
    return text;
}

Pose WorldPoseOf(const platform::Transform& transform) {
    return Veranto::Extensions::SceneExtensions::ToPose(transform);
}

// Destroys the whole scene object that carries the actor, not just the component, and then clears
// the reference. An empty reference is accepted, so callers need not test first. Only the
// reference passed in is cleared: an entry for the same actor in a list has to be removed
// separately.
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

    nativeInterface = HostInterfaceService::Get(player());
    CaptureConfig = ConfigManager::Current();
    isWired_ = CheckWiring();
    if (!isWired_) {
        SetEnabled(false);
        return;
    }
    orrin::CaptureProcessManager& process = *CaptureProcessManager;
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

bool ArManager::CheckWiring() {
    const bool complete = WiringCheck("ArManager")
                              .Require(PlaneManager, "PlaneManager")
                              .Require(ARSession, "ARSession")
                              .Require(ARSessionOrigin, "ARSessionOrigin")
                              .Require(ARReferencePointManager, "ARReferencePointManager")
                              .Require(ArCamera, "ArCamera")
                              .Require(CaptureProcessManager, "CaptureProcessManager")
                              .Require(AiPlaneManager, "AiPlaneManager")
                              .Require(ArObjectFactory, "ArObjectFactory")
                              .Require(DebugLabel, "DebugLabel")
                              .Require(RaycastDebugger, "RaycastDebugger")
                              .Require(DottedLineRenderer, "DottedLineRenderer")
                              .Report(player());
    // The state machine wakes first and has already named what it lacks.
    return complete && CaptureProcessManager->isWired();
}

void ArManager::Start() {
    ARSession->Reset();
    if (IsLidarInUse()) {
        SceneObjectUtils::DestroyObjectsWithTag("ArWallPlane");
    }
}

void ArManager::Update() {
    switch (CaptureProcessManager->CurrentCaptureState) {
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

// Both handlers capture this, so each subscription still held must be dropped before the object
// goes away. A floorSubscription_ of 0 stands for none.
void ArManager::OnDestroy() {
    UnsubscribePlanes();
    if (floorSubscription_ != 0) {
        // The plane manager may go first when the scene is torn down.
        if (auto* planes = PlaneManager.get()) {
            planes->planesChanged.Unsubscribe(floorSubscription_);
        }
        floorSubscription_ = 0;
    }
}

void ArManager::SubscribePlanes() {
    if (!planesSubscribed_) {
        planesSubscription_ = PlaneManager->planesChanged.Subscribe(
            [this](const ar::PlanesChangedArgs& changes) { OnPlanesChanged(changes); });
        planesSubscribed_ = true;
    }
}

void ArManager::UnsubscribePlanes() {
    if (!planesSubscribed_) {
        return;
    }
    // The plane manager may go first when the scene is torn down.
    if (auto* planes = PlaneManager.get()) {
        planes->planesChanged.Unsubscribe(planesSubscription_);
    }
    // Cleared even when the plane manager is already gone, since there is then nothing left to
    // unsubscribe from and a later SubscribePlanes must be able to start afresh.
    planesSubscribed_ = false;
}

// ---------------------------------------------------------------------------------------------
// Message dispatch

std::optional<NativeMessage> ArManager::OnNativeMessageReceived(
    const platform::JsonDocument& document, std::string_view text) {
    if (!isWired_) {
        player().LogError("ArManager: message refused: the scene is not wired");
        return std::nullopt;
    }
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

    WindoorsStep& windoors = *CaptureProcessManager->ProcessWindoorsManager;
    switch (probe.Type) {
        case NativeMessage::TYPE_WINDOOR_DETECTION: {
            ArDetectionWindowMessage detection;
            if (!ReadArDetectionWindowMessage(document, detection, error)) {
                player().LogError("ArManager: unreadable detection: " + error);
                readable = false;
                break;
            }
            windoors.OnWindoorMessage(detection, FloorTransform(), &GetParentTransform());
            break;
        }
        case NativeMessage::TYPE_WINDOOR_SYMBOL_CHANGED: {
            WallItemCatalogSelection selection;
            if (!ReadWallItemCatalogSelection(document, selection, error)) {
                player().LogError("ArManager: unreadable symbol choice: " + error);
                readable = false;
                break;
            }
            windoors.OnWallItemCatalogSelection(selection);
            break;
        }
        case NativeMessage::TYPE_USE_IMPERIAL:
            WarnUnknownMembersOfBareMessage(document);
            // Nothing turns it back off: the scene starts metric and the host only opts in.
            CaptureConfig->IsUsingImperialMetrics = true;
            break;
        case NativeMessage::TYPE_HELP_CLOSED:
            WarnUnknownMembersOfBareMessage(document);
            CaptureProcessManager->OnHelpMessageClosed();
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

// Explains in the development log why a type has no effect here. Types that belong to another
// receiver or another moment get their own hint, so that an integrator can see where the message
// should have gone.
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
    // On a failed read the function returns before the configuration is touched, so the previous
    // symbol choice stays in force.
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
    // Corners count only while they are being placed and the user wants the hints; what the
    // camera looks at is kept whatever the step.
    if (CaptureProcessManager->CurrentCaptureState == CaptureState::Corners &&
        !IsTandorCircleDisabled) {
        PlaceReportedCorners(cornerMessage_);
    }
    if (CaptureConfig->AiConfig.IsContextAwarenessEnabled) {
        StoreContextAwareness(cornerMessage_.ContextAwarenessClassification);
    }
    return true;
}

void ArManager::PlaceReportedCorners(const AiDetectedCornerMessage& report) {
    const AiConfig& ai = CaptureConfig->AiConfig;
    const size_t reported = report.ListCorners.size();
    const size_t looked = std::min(reported, MAX_REPORTED_CORNERS);
    if (reported > MAX_REPORTED_CORNERS) {
        player().LogError("ArManager: a corner report of " + std::to_string(reported) +
                          " corners: only the first " + std::to_string(MAX_REPORTED_CORNERS) +
                          " are looked at");
    }
    if (looked > 0 && !CornerDetectionCamera) {
        player().LogError(
            "ArManager: no corner-detection camera: the reported corners are not placed");
    } else {
        hasIntersectionPoints_ = false;
        bool offScreen = false;
        const float width = static_cast<float>(platform::Screen::width());
        const float height = static_cast<float>(platform::Screen::height());
        size_t placed = 0;
        for (size_t i = 0; i < looked; ++i) {
            const Vec3 corner = report.ListCorners[i];
            // Confidence in the order given: the first doubtful corner ends the report.
            if (!(corner.z >= ai.CornerMinConfidenceLevel)) {
                break;
            }
            if (!(corner.x >= 0.0f && corner.x <= 1.0f && corner.y >= 0.0f && corner.y <= 1.0f)) {
                // The picture the recogniser saw reaches past the screen's edges; what lies
                // there cannot be aimed at.
                offScreen = true;
            } else {
                if (const std::optional<Vec3> floor =
                        TryGetScreenRatioToFloor({corner.x, corner.y})) {
                    CreateOrUpdateDetectedCorner(*floor, report.ListCornerIntersections, placed++);
                }
                MoveDetectedCornerAim({corner.x * width, corner.y * height});
            }
            if (!ai.AreMultipleCornersEnabled) {
                break;
            }
        }
        if (offScreen) {
            player().LogError(
                "ArManager: reported corners off the screen (x or y outside 0 to 1) are not "
                "placed");
        }
    }
    if (ai.AreMultipleCornersEnabled) {
        RemoveSurplusDetectedCorners(reported);
    }
}

// The closing corner has a place in the list but is never a reported corner: counting it would
// make a one-corner report destroy the very corner it had just placed whenever the room can be
// closed. It goes only with a report of no corners at all.
void ArManager::RemoveSurplusDetectedCorners(size_t keep) {
    size_t reported = 0;
    for (auto& corner : listCurrentDetectedCorners) {
        DetectedCornerActor* actor = corner.get();
        if (actor == nullptr) {
            continue;
        }
        const bool isClosing = actor == firstCornerCloseRoomActor.get();
        if (isClosing ? keep == 0 : reported++ >= keep) {
            DestroyObject(corner);
        }
    }
    std::erase_if(listCurrentDetectedCorners, [](const auto& corner) { return !corner; });
}

void ArManager::StoreContextAwareness(std::string_view classification) {
    ContextAwarenessType = ContextAwarenessTypeExtensions::GetContextTypeFromIndex(classification);
    // No text means the recogniser named no class; a text no class has is stored as none too,
    // and said once per report so a host that renames a class finds out.
    if (ContextAwarenessType == orrin::ContextAwarenessType::None && !classification.empty()) {
        player().LogError("ArManager: the recogniser's class \"" +
                          std::string(classification.substr(0, 64)) +
                          "\" is none the module knows; it counts as None");
    }
    OnContextAwarenessChanged.Invoke(*this);
    // The host's text is shown as it came, never read as a format.
    contextLabel_.assign("CA detected ");
    contextLabel_.append(classification);
    contextLabel_.append(": ");
    contextLabel_.append(ContextAwarenessTypeExtensions::ToString(ContextAwarenessType));
    DebugLabel->SetText(contextLabel_);
}

void ArManager::MoveDetectedCornerAim(Vec2 screenPoint) {
    platform::RectTransform* marker = DetectedCornerAim.get();
    if (marker == nullptr) {
        return;
    }
    marker->gameObject().SetActive(true);
    marker->SetWorldPositionInPixels(screenPoint);
}

std::optional<Vec3> ArManager::TryGetScreenRatioToFloor(Vec2 screenRatio) const {
    const platform::Camera* camera = CornerDetectionCamera.get();
    const platform::Transform* floor = FloorTransform();
    if (camera == nullptr || floor == nullptr || !std::isfinite(screenRatio.x) ||
        !std::isfinite(screenRatio.y)) {
        return std::nullopt;
    }
    const Vec3 screenPoint{screenRatio.x * static_cast<float>(platform::Screen::width()),
                           screenRatio.y * static_cast<float>(platform::Screen::height()), 0.0f};
    const platform::Ray ray = camera->ScreenPointToRay(screenPoint);
    const Vec3 normal = floor->rotation() * Vec3::up();
    const float facing = Vec3::Dot(ray.direction, normal);
    if (!(std::fabs(facing) >= 1e-6f)) {
        return std::nullopt;
    }
    const float distance = Vec3::Dot(floor->position() - ray.origin, normal) / facing;
    if (!(distance > 0.0f && distance <= DETECTED_CORNER_RAY_DISTANCE)) {
        return std::nullopt;
    }
    Vec3 hit = ray.origin + ray.direction * distance;
    hit.y = floor->position().y;
    if (!std::isfinite(hit.x) || !std::isfinite(hit.z)) {
        return std::nullopt;
    }
    return hit;
}

Vec3 ArManager::GetScreenRatioToVector3(Vec2 screenRatio) const {
    if (!(screenRatio.x >= 0.0f && screenRatio.x <= 1.0f && screenRatio.y >= 0.0f &&
          screenRatio.y <= 1.0f)) {
        return Vec3::zero();
    }
    return TryGetScreenRatioToFloor(screenRatio).value_or(Vec3::zero());
}

const std::vector<Vec3>* ArManager::ReportedIntersections(
    const std::vector<Vec2>& listIntersections) {
    if (listIntersections.empty()) {
        return nullptr;
    }
    if (!hasIntersectionPoints_) {
        intersectionPoints_.clear();
        for (const Vec2 point : listIntersections) {
            intersectionPoints_.push_back(GetScreenRatioToVector3(point));
        }
        hasIntersectionPoints_ = true;
    }
    return &intersectionPoints_;
}

void ArManager::CreateOrUpdateDetectedCorner(Vec3 position,
                                             const std::vector<Vec2>& listIntersections,
                                             size_t index) {
    // Each corner a report places has an actor of its own, the report's order kept: one actor
    // taking every position in turn would end on the report's least confident corner, and the
    // countdown would add that one.
    DetectedCornerActor* actor = nullptr;
    size_t seen = 0;
    for (const auto& detected : listCurrentDetectedCorners) {
        if (detected && !detected->IsClosingCorner && seen++ == index) {
            actor = detected.get();
            break;
        }
    }
    if (actor == nullptr) {
        actor = ArObjectFactory->InstantiateDetectedCornerActor(GetParentTransform(), position,
                                                                listCurrentDetectedCorners);
        // The detected-corner template may be missing from the catalogue.
        if (actor == nullptr) {
            return;
        }
    }
    if (!CaptureConfig->IsUsingTandorCircleMode) {
        actor->transform().SetPosition(position);
        return;
    }
    actor->SetAiPosition(position);
    actor->CheckForCloseCorners(listCorners);
    actor->SetListCornerIntersections(ReportedIntersections(listIntersections));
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
    if ((changes.added.empty() && changes.updated.empty()) || !PlaneManager->isActiveAndEnabled()) {
        return;
    }

    ar::ArPlane* chosen = nullptr;
    float chosenDistance = -1.0f;
    for (const auto& candidate : listPlanes) {
        ar::ArPlane* plane = candidate.get();
        if (plane == nullptr) {
            continue;  // removed by the AR framework since it was added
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
    InitStep& init = *CaptureProcessManager->ProcessInitManager;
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
        init.ShowWarningMessage(WarningType::SURFACE_TOO_CLOSE, true);
        init.ForceDisableNativeInit();
        return;
    }
    Veranto::Logger::Log("Move device");
    init.ShouldMoveDevice();
    init.ForceDisableNativeInit();
}

float ArManager::GetDistanceBetweenPlaneAndCamera(const ar::ArPlane& plane) const {
    return std::fabs(plane.transform().position().y - ArCamera->transform().position().y);
}

void ArManager::InitPrimaryPlane(ar::ArPlane& plane) {
    if (PrimaryPlane.get() == &plane) {
        return;
    }
    const bool hadPrimaryPlane = static_cast<bool>(PrimaryPlane);
    PrimaryPlane = &plane;
    hasFloor_ = true;

    const Pose pose = WorldPoseOf(plane.transform());
    arReferencePoint = ARReferencePointManager->AttachAnchor(plane, pose);
    // The anchor manager may refuse to attach one.
    if (auto* anchor = arReferencePoint.get()) {
        Veranto::Logger::Log("We have a reference point at " +
                             std::string(Veranto::Extensions::SceneExtensions::ToText(
                                 anchor->transform().position())));
    }
    if (!hadPrimaryPlane) {
        StartCoroutine(OnArCaptureReady(pose));
        UnsubscribePlanes();
        if (floorSubscription_ == 0) {
            floorSubscription_ = PlaneManager->planesChanged.Subscribe(
                [this](const ar::PlanesChangedArgs& changes) { FollowFloor(changes); });
        }
    }
}

const platform::Transform* ArManager::FloorTransform() const {
    // hasFloor_ is asked first because ResetCapture leaves the anchor alone: an anchor may still
    // exist while there is no floor to aim at. After that the anchor comes before the plane, so
    // the floor stays usable when FollowFloor has cleared PrimaryPlane.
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
    // Nothing is done unless the floor's own plane is among the removed ones; updates and other
    // planes do not concern the floor any more.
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
        // No coaching overlay on AR platforms without one.
        if (auto* overlay = ARKitCoachingOverlay.get()) {
            overlay->DisableCoaching(false);
        }
        co_await platform::Wait(APPLE_INIT_DURATION / 1000.0f);
    }
    if (!AimCorner) {
        // The corner template may be missing from the catalogue.
        if (platform::SceneObject* aim =
                ArObjectFactory->InstantiateCorner(GetParentTransform(), pose, true)) {
            AimCorner = aim->GetComponent<CornerActor>();
            aim->SetName("AimCorner");
        }
    }
    CaptureProcessManager->OnPrimaryPlaneDetected();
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
    // The depth-sensor step builds the room from the wall planes still to come: detection stays
    // on for it (the floor is chosen once all the same).
    if (!IsLidarInUse()) {
        PlaneManager->SetEnabled(false);
    }
}

void ArManager::EnableArTracking() {
    PlaneManager->SetEnabled(true);
    // No coaching overlay on AR platforms without one.
    if (auto* overlay = ARKitCoachingOverlay.get()) {
        overlay->SetEnabled(true);
    }
}

void ArManager::DisableArTracking() {
    PlaneManager->SetEnabled(false);
    if (auto* overlay = ARKitCoachingOverlay.get()) {
        overlay->SetEnabled(false);
    }
}

const AimSource* ArManager::ActiveAimSource() const {
    const orrin::AimSource* source = AimSource.get();
    return source != nullptr && source->isActiveAndEnabled() ? source : nullptr;
}

platform::Ray ArManager::GetCameraRay() const {
    if (const orrin::AimSource* source = ActiveAimSource()) {
        return source->GetCameraRay();
    }
    const Vec3 centre{static_cast<float>(platform::Screen::width() / 2),
                      static_cast<float>(platform::Screen::height() / 2), 0.0f};
    return ArCamera->ScreenPointToRay(centre);
}

platform::Camera* ArManager::GetCurrentCamera() const {
    return ArCamera.get();
}

platform::Transform* ArManager::GetCurrentCameraTransform() const {
    // The steps ask for it in their own frames, whether or not this controller is wired.
    platform::Camera* camera = ArCamera.get();
    return camera != nullptr ? &camera->transform() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Height step

std::optional<ArManager::HeightPlaneHit> ArManager::GetCameraHitOnHeightPlanes(
    bool shouldAdjustToCalculateHeight, bool overrideFromTouch) const {
    Vec3 screenPoint{static_cast<float>(platform::Screen::width() / 2),
                     static_cast<float>(platform::Screen::height() / 2), 0.0f};
    if (const orrin::AimSource* source = ActiveAimSource()) {
        const Vec2 aimed = source->AimScreenPoint();
        screenPoint = {aimed.x, aimed.y, 0.0f};
    }
    if (overrideFromTouch && platform::Input::touchCount() > 0) {
        const Vec2 touch = platform::Input::GetTouch(0).position;
        screenPoint = {touch.x, touch.y, 0.0f};
    }
    const platform::Ray ray = ArCamera->ScreenPointToRay(screenPoint);
    platform::RaycastHit hit;
    const bool cast = platform::Physics::Raycast(
        ray, kHeightRaycastDistance, platform::Layers::Mask(CaptureLayers::kWallHeightPlane), hit);
    // A hit exactly at the world origin counts as none: the origin is where the session started,
    // at the device, never on a wall's height plane in front of it.
    if (!cast || hit.point == Vec3::zero()) {
        return std::nullopt;
    }
    // No floor before it is chosen: the hit keeps the world's axes.
    const platform::Transform* floor = FloorTransform();
    Pose pose{ray.origin + ray.direction * hit.distance,
              floor != nullptr ? floor->rotation() : Quat::identity()};
    if (shouldAdjustToCalculateHeight && floor != nullptr) {
        pose.position.y -= floor->position().y;
    }
    return HeightPlaneHit(pose, hit.collider != nullptr ? &hit.collider->gameObject() : nullptr);
}

void ArManager::UpdateForSetHeight() {
    orrin::CaptureProcessManager& process = *CaptureProcessManager;
    if (!process.ProcessSetHeightManager->IsInit()) {
        return;
    }
    const std::optional<HeightPlaneHit> hit = GetCameraHitOnHeightPlanes(true, false);
    // While nothing is hit the marker rests at the origin.
    RaycastDebugger->transform().SetPosition(hit ? hit->Item1.position : Vec3::zero());
    if (hit) {
        // Written in place: this runs every frame of the height step.
        char text[128];
        const auto position = Veranto::Extensions::SceneExtensions::ToText(hit->Item1.position);
        const int length = std::snprintf(text, sizeof text, "Hit at %s", position.data);
        DebugLabel->SetText(std::string_view(
            text,
            std::clamp<size_t>(length > 0 ? static_cast<size_t>(length) : 0, 0, sizeof text - 1)));
        WallActor* wall =
            hit->Item2 != nullptr ? hit->Item2->GetComponentInParent<WallActor>() : nullptr;
        const float height = std::max(kMinAimedWallHeight, hit->Item1.position.y);
        SetWallHeightFromPose(hit->Item1, height);
        process.OnHeightUpdated(hit->Item1, wall, height);
        return;
    }
    DebugLabel->SetText("No raycast");
    // No wall: the step hides its marker and reads no pose.
    process.OnHeightUpdated(Pose::identity(), nullptr, 0.0f);
}

void ArManager::SetWallHeightFromPose(const Pose& /*pose*/, float height) {
    // One height applies to the whole room, so all walls and corners are changed together,
    // whichever wall was aimed at.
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

std::optional<Pose> ArManager::GetCurrentCameraAimAtScreenPoint(Vec2 screenPoint) const {
    // Nothing to aim at before the floor is chosen.
    const platform::Transform* floor = FloorTransform();
    if (floor == nullptr) {
        return std::nullopt;
    }
    const platform::Transform& plane = *floor;
    if (const orrin::AimSource* source = ActiveAimSource()) {
        // What the source hits may lie off the floor (its collider's face, another plane): a
        // corner still sits on the floor, turned as the floor is.
        const std::optional<Pose> aimed =
            source->TryGetAimAtScreenPoint({screenPoint.x, screenPoint.y, 0.0f});
        if (!aimed) {
            return std::nullopt;
        }
        return Pose{{aimed->position.x, plane.position().y, aimed->position.z}, plane.rotation()};
    }
    const Vec3 normal = plane.rotation() * Vec3::up();
    const Vec3 point = plane.position();
    const platform::Ray ray = ArCamera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    const float facing = Vec3::Dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-6f) {
        return std::nullopt;
    }
    const float distance = Vec3::Dot(point - ray.origin, normal) / facing;
    if (!(distance > 0.0f)) {
        return std::nullopt;
    }
    Vec3 hit = ray.origin + ray.direction * distance;
    hit.y = plane.position().y;
    return Pose{hit, plane.rotation()};
}

std::optional<Pose> ArManager::GetCurrentCameraAimPose() const {
    if (const orrin::AimSource* source = ActiveAimSource()) {
        return GetCurrentCameraAimAtScreenPoint(source->AimScreenPoint());
    }
    return GetCurrentCameraAimAtScreenPoint({static_cast<float>(platform::Screen::width() / 2),
                                             static_cast<float>(platform::Screen::height() / 2)});
}

void ArManager::UpdateForCapture() {
    if (AimCorner) {
        UpdateAimCorner();
        return;
    }
    orrin::CaptureProcessManager& process = *CaptureProcessManager;
    if (process.CurrentCaptureState == CaptureState::Init) {
        process.ProcessInitManager->OnCameraUpdated(*ArCamera);
    }
}

void ArManager::UpdateAimCorner() {
    CornerActor& aimCorner = *AimCorner;
    std::optional<Pose> aim = GetCurrentCameraAimPose();
    lastAimSnapped = false;
    if (aim) {
        captureHelper.ResetLastCornerInfo();
        bool green = true;
        const size_t count = listCorners.size();
        const CornerActor* last = count >= 1 ? CornerAt(count - 1) : nullptr;
        const CornerActor* beforeLast = count >= 2 ? CornerAt(count - 2) : nullptr;
        if (last != nullptr && beforeLast != nullptr) {
            captureHelper.ComputeLastCornerInfo(beforeLast->GetPose().position,
                                                last->GetPose().position, aim->position);
            const LastCornerInfo& info = captureHelper.LastCornerInfo();
            if (info.isSnapped) {
                RaycastDebugger->transform().SetPosition(info.adjustedAimPosition);
            } else {
                green = !info.isCloseTo90DegreeAngle && !info.isCloseToFlatAngle;
            }
        }
        aimCorner.UpdateAimColors(green);
        if (captureHelper.LastCornerInfo().isSnapped) {
            aim->position = captureHelper.LastCornerInfo().adjustedAimPosition;
            lastAimSnapped = true;
        }
        aimCorner.SetPoseAtBase(*aim, false);
        if (last != nullptr) {
            const Pose anchor = lidarSecondaryAimWallPosition
                                    ? PoseAt(*lidarSecondaryAimWallPosition)
                                    : last->GetPose();
            const float sign =
                ArUtils::GetOrientationSign(*aim, anchor, WorldPoseOf(ArCamera->transform()));
            const float distance = Vec3::Distance(aim->position, anchor.position);
            aimCorner.SetAimPosition(anchor, sign, distance);
            UpdateAimWall(*aim, distance);
        }
    }
    lastAim = aim;

    RefreshCornerShape();
    captureHelper.UpdateTransientRoomData(cornerShape_);
    const bool canClose = captureHelper.CanCloseRoom(
        cornerShape_, aim ? std::optional<Vec3>(aim->position) : std::nullopt);
    lastCanCloseRoom = canClose;
    CaptureProcessManager->ProcessCaptureManager->CanCloseRoom(canClose);
    if (canClose) {
        ShowDottedLine(true);
        CreateFirstCornerToCloseRoom();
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
    // Clearing keeps the vector's storage, so the rebuild in each frame does not normally
    // allocate. Empty corner references are left out, so an index into this shape need not match
    // one into listCorners.
    cornerShape_.clear();
    for (const auto& corner : listCorners) {
        if (corner) {
            cornerShape_.push_back({corner->GetPose().position, corner->IsStartingDoor});
        }
    }
}

void ArManager::ShowDottedLine(bool show) {
    platform::LineRenderer& line = *DottedLineRenderer;
    const CornerActor* first = CornerAt(0);
    const CornerActor* last = listCorners.empty() ? nullptr : CornerAt(listCorners.size() - 1);
    if (!show || first == nullptr || last == nullptr) {
        line.gameObject().SetActive(false);
        return;
    }
    line.gameObject().SetActive(true);
    if (line.positionCount() != 2) {
        line.SetPositionCount(2);
    }
    line.SetPosition(0, first->GetPose().position);
    line.SetPosition(1, last->GetPose().position);
}

void ArManager::UpdateAimWall(const Pose& pose, float distance) {
    // The aim wall comes with the first corner; its template may be missing from the catalogue.
    WallActor* aimWall = AimWall.get();
    CornerActor* last = listCorners.empty() ? nullptr : CornerAt(listCorners.size() - 1);
    if (aimWall == nullptr || last == nullptr) {
        return;
    }
    aimWall->SetPose(pose);
    CornerActor& lastCorner = *last;
    // Made with the aim wall only when the depth sensor is in use.
    WallActor* secondary = secondaryAimWall.get();
    if (!IsLidarInUse()) {
        aimWall->SetDistance(distance, lastCorner.transform());
        if (secondary != nullptr) {
            secondary->gameObject().SetActive(false);
        }
        return;
    }

    const Vec3 lastCornerPosition = lastCorner.transform().position();
    const Vec3 viewport = ArCamera->WorldToViewportPoint(lastCornerPosition);
    const std::optional<Vec3> wallNormal = AiPlaneManager->WallNormalForDoubleCorners();
    if ((viewport.z >= 0.0f && viewport.x >= 0.0f && viewport.y >= 0.0f) || !wallNormal) {
        aimWall->SetDistance(distance, lastCorner.transform());
        if (secondary != nullptr) {
            secondary->gameObject().SetActive(false);
        }
        lidarSecondaryAimWallPosition.reset();
    } else {
        const Vec3 along = Vec3::Cross(Vec3::up(), *wallNormal);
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
        lidarSecondaryAimWallPosition.reset();
    }
}

// ---------------------------------------------------------------------------------------------
// Adding corners

bool ArManager::OnAddCornerClick(bool isDoor, bool isFromAi) {
    if (PlaneManager->enabled() && !IsLidarInUse()) {
        // From the first corner on, the floor stays as found.
        PlaneManager->SetEnabled(false);
    }
    std::optional<Pose> pose = GetCurrentCameraAimPose();
    if (!isDoor && isFromAi && IsPointingAtAiDetectedCorner()) {
        const std::optional<Vec3> corner = GetAiCornerPosition();
        pose = corner ? std::optional<Pose>(PoseAt(*corner)) : std::nullopt;
        if (DetectedCornerActor* aimed = GetAimedDetectedCorner()) {
            aimed->OnDetectedCornerUsed();
        }
    }
    if (!pose) {
        return false;
    }
    if (!isFromAi) {
        for (const auto& detected : listCurrentDetectedCorners) {
            if (detected && !detected->IsClosingCorner) {
                detected->CheckForCloseCorners(listCorners);
            }
        }
    }
    AddLidarSecondaryCornerIfNeeded(*pose);
    AddCorner(*pose, isDoor, false);
    return true;
}

bool ArManager::AddLidarSecondaryCornerIfNeeded(const Pose& currentPose) {
    if (!lidarSecondaryAimWallPosition ||
        VectorExtensions::DistanceOnXZOnly(*lidarSecondaryAimWallPosition, currentPose.position) <=
            kLidarSecondaryCornerMinDistance) {
        return false;
    }
    Vec3 position = *lidarSecondaryAimWallPosition;
    position.y = currentPose.position.y;
    lidarSecondaryAimWallPosition.reset();
    // Aimed straight across from the last wall, the pending corner falls on the last corner
    // itself: a second corner there would only add a wall of no length.
    if (CheckIfAnyCornerIsTooClose(position)) {
        return false;
    }
    AddCorner(PoseAt(position), false, false);
    return true;
}

void ArManager::AddCorner(const Pose& pose, bool isDoor, bool /*isUsingAi*/) {
    Veranto::Logger::Log("Adding corner at " + PoseText(pose));
    const platform::Transform& camera = ArCamera->transform();
    const Vec3 cameraPosition = camera.position();
    nativeInterface->OnBeforeAddingCorner(pose.position.x, pose.position.y, pose.position.z,
                                          cameraPosition.x, cameraPosition.y, cameraPosition.z,
                                          GetCornersCount());
    RefreshCornerShape();
    if (captureHelper.IsCornerToCloseRoom(cornerShape_, pose.position)) {
        CaptureProcessManager->OnRoomClosed();
        return;
    }
    const float ceiling = CeilingHeight();

    orrin::ArObjectFactory& factory = *ArObjectFactory;
    platform::SceneObject* object = factory.InstantiateCorner(GetParentTransform(), pose, false);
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
        const bool endsDoor = IsLastCornerStartOfDoor();
        corner->SetDoorState(!endsDoor, endsDoor);
    }
    if (ceiling > kLidarHeightThreshold && IsLidarInUse()) {
        corner->EnableLidarMode(ceiling);
    }
    listCorners.emplace_back(corner);
    listUndoActions.emplace_back(UndoActionType::Corner);

    // The aim corner appears once the capture is ready, which may come after the floor.
    if (AimCorner) {
        AimCorner->EnableAdvancedAim();
    }
    if (listCorners.size() >= 2) {
        factory.CreateWallBetweenTwoCorners(listCorners, listWallActors, *corner, pose,
                                            GetParentTransform(), camera);
    }
    if (!AimWall) {
        InstantiateAimWall(pose);
    }
    CaptureProcessManager->UpdateUndoState();
}

void ArManager::InstantiateAimWall(const Pose& pose) {
    orrin::ArObjectFactory& factory = *ArObjectFactory;
    // The wall template may be missing from the catalogue.
    if (platform::SceneObject* wall =
            factory.InstantiateWall(GetParentTransform(), pose, "AimWall")) {
        AimWall = wall->GetComponent<WallActor>();
        if (AimWall) {
            AimWall->IsAimingWall = true;
        }
    }
    if (IsLidarInUse()) {
        if (platform::SceneObject* wall =
                factory.InstantiateWall(GetParentTransform(), pose, "SecondaryAimWall")) {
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
    // Nothing aimed at is too close to nothing.
    const std::optional<Pose> aim = GetCurrentCameraAimPose();
    return aim && CheckIfAnyCornerIsTooClose(aim->position);
}

bool ArManager::CheckIfAnyCornerIsTooClose(Vec3 position) const {
    const float limit = CaptureConfig->DistanceCornerTooClose;
    return std::any_of(listCorners.begin(), listCorners.end(), [&](const auto& corner) {
        // Compares on the floor plane only, so the height at which a corner's object sits does not
        // matter. A corner exactly at the limit counts as too close.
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

void ArManager::GetCornerPositions(std::vector<Vec3>& positions) const {
    positions.clear();
    for (const auto& corner : listCorners) {
        if (corner) {
            positions.push_back(corner->CaptureCornerAttribute.Position);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Closing, reopening and undo

void ArManager::OnRoomClosed() {
    CornerActor* first = CornerAt(0);
    if (first == nullptr) {
        return;
    }
    AddLidarSecondaryCornerIfNeeded(PoseAt(first->GetPose().position));
    CornerActor* last = CornerAt(listCorners.size() - 1);
    if (last == nullptr) {
        return;
    }
    const float sign =
        ArUtils::GetOrientationSign(WorldPoseOf(first->transform()), WorldPoseOf(last->transform()),
                                    WorldPoseOf(ArCamera->transform()));
    ArObjectFactory->CreateWallBetweenTwoPoints(listWallActors, GetParentTransform(),
                                                first->transform(), last->transform(), sign);
    // The aim objects are gone after ResetCapture, and the secondary one exists only with the
    // depth sensor.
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
        if (const CornerActor* last =
                listCorners.empty() ? nullptr : CornerAt(listCorners.size() - 1)) {
            InstantiateAimWall(last->GetPose());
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
            CaptureProcessManager->ProcessLidarCapture->UndoLastConfirmedWall();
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
    // Puts the wall in the same history as the corners, so that Undo takes both back in the
    // reverse of the order in which they were made.
    listUndoActions.emplace_back(UndoActionType::Wall);
}

void ArManager::OnLidarCeilingFound() {
    const float ceiling = CeilingHeight();
    // Only a ceiling above 2 m is used; exactly 2 m is not enough, and the negated form also turns
    // away a value that is not a number.
    if (!(ceiling > kLidarHeightThreshold) || !IsLidarInUse()) {
        return;
    }
    if (AimCorner) {
        AimCorner->EnableLidarMode(ceiling);
    }
    // Corners and walls placed before the ceiling was known are brought up to it here. AddCorner
    // gives later corners the same treatment when they are made.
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
    const std::optional<HeightPlaneHit> hit =
        GetCameraHitOnHeightPlanes(false, shouldPointWithFinger);
    if (!hit || hit->Item2 == nullptr) {
        return false;
    }
    isInSetCornerMode = true;
    CurrentDetectedObjectActor =
        ArObjectFactory->InstantiateDetectedObjectWall(GetParentTransform());
    // The detected-object template may be missing from the catalogue.
    if (auto* actor = CurrentDetectedObjectActor.get()) {
        // The item is drawn on the wall that carries the hit height plane.
        WallActor* wall = hit->Item2->GetComponentInParent<WallActor>();
        actor->SetStartPoint(wall != nullptr ? wall->gameObject() : *hit->Item2,
                             hit->Item1.position);
    }
    return true;
}

void ArManager::UpdateForWindoors() {
    // The item being drawn may have been undone meanwhile.
    if (!isInSetCornerMode || !CurrentDetectedObjectActor) {
        return;
    }
    CaptureProcessManager->ProcessWindoorsManager->UpdateCurrentDetectedActor(
        *CurrentDetectedObjectActor);
}

DetectedObjectActor* ArManager::EndSetCornerMode() {
    // Stops the updates but keeps the reference, so the finished item remains available until the
    // next start replaces it. The returned pointer may be null.
    isInSetCornerMode = false;
    return CurrentDetectedObjectActor.get();
}

// ---------------------------------------------------------------------------------------------
// The rest

void ArManager::ResetCapture() {
    // Without the aim corner, UpdateForCapture goes back to feeding the init step. Clearing
    // hasFloor_ makes FloorTransform return null even while the anchor is still there, so aiming
    // yields no hit.
    DestroyObject(AimCorner);
    PrimaryPlane = nullptr;
    hasFloor_ = false;
}

platform::Transform& ArManager::GetParentTransform() const {
    // No anchor before the floor is chosen.
    if (auto* anchor = arReferencePoint.get()) {
        return anchor->transform();
    }
    return ARSessionOrigin->transform();
}

void ArManager::OnDebugCornersClick() {
    for (const auto& corner : listCorners) {
        if (corner) {
            corner->EnableDebugMode(ArCamera->gameObject());
        }
    }
}

void ArManager::SwitchArConfig(std::shared_ptr<ArCaptureConfig> config) {
    // A null configuration is ignored, since much of this class dereferences CaptureConfig without
    // testing it.
    if (config) {
        CaptureConfig = std::move(config);
    }
}

bool ArManager::IsPointingAtAiDetectedCorner() const {
    return GetAimedDetectedCorner() != nullptr;
}

DetectedCornerActor* ArManager::GetAimedDetectedCorner() const {
    if (listCurrentDetectedCorners.empty()) {
        return nullptr;  // nothing to hit: no ray this frame
    }
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(GetCameraRay(), DETECTED_CORNER_RAY_DISTANCE,
                                    platform::Layers::Mask(CaptureLayers::kAiDetectedCorner),
                                    hit) ||
        hit.collider == nullptr) {
        return nullptr;
    }
    return hit.collider->gameObject().GetComponentInParent<DetectedCornerActor>();
}

std::optional<Vec3> ArManager::GetAiCornerPosition() const {
    if (const DetectedCornerActor* aimed = GetAimedDetectedCorner()) {
        return aimed->SavedPosition;
    }
    return std::nullopt;
}

const std::vector<Vec3>* ArManager::GetAiIntersections() const {
    const DetectedCornerActor* aimed = GetAimedDetectedCorner();
    return aimed != nullptr && aimed->ListCornerIntersections ? &*aimed->ListCornerIntersections
                                                              : nullptr;
}

void ArManager::StartToUseAutoDetectCorner() {
    if (DetectedCornerActor* aimed = GetAimedDetectedCorner()) {
        aimed->OnAimEntered();
    }
}

void ArManager::OnDetectedCornerUsed() {
    DetectedCornerActor* aimed = GetAimedDetectedCorner();
    DetectedCornerActor* closing = firstCornerCloseRoomActor.get();
    if (aimed == nullptr || aimed != closing) {
        return;
    }
    Veranto::Logger::Log("We have destroyed the first corner");
    closing->OnDetectedCornerUsed();
    std::erase_if(listCurrentDetectedCorners,
                  [closing](const auto& corner) { return corner.get() == closing; });
    firstCornerCloseRoomActor = nullptr;
}

void ArManager::CreateFirstCornerToCloseRoom() {
    const CornerActor* first = CornerAt(0);
    if (firstCornerCloseRoomActor || !CaptureConfig->IsUsingTandorCircleMode || first == nullptr) {
        return;
    }
    firstCornerCloseRoomActor = ArObjectFactory->InstantiateDetectedCornerActor(
        GetParentTransform(), first->GetPose().position, listCurrentDetectedCorners);
    // The detected-corner template may be missing from the catalogue.
    if (firstCornerCloseRoomActor) {
        firstCornerCloseRoomActor->SetAsClosingCorner();
    }
}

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
    return AiPlaneManager->GetCeilingHeight();
}

CornerActor* ArManager::CornerAt(size_t index) const {
    return index < listCorners.size() ? listCorners[index].get() : nullptr;
}

}  // namespace orrin
