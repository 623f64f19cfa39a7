#include "depth/AiPlaneManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/ArUtils.h"
#include "ar/ArPlane.h"
#include "ar/ArPlaneManager.h"
#include "bridge/AiConfig.h"
#include "bridge/CaptureCornerAttribute.h"
#include "bridge/CaptureLayers.h"
#include "bridge/veranto/Logger.h"
#include "capture/ArManager.h"
#include "capture/WiringCheck.h"
#include "depth/LidarPlaneActor.h"
#include "depth/ProcessLidarCapture.h"
#include "depth/WallGeometry.h"
#include "platform/math/Quat.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Player.h"
#include "platform/runtime/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace orrin {

using ar::PlaneClassification;
using ar::TrackableId;
using platform::Vec3;

namespace {

// A wall is hidden once the last corner segment runs along it within this, degrees.
constexpr float kSegmentAlongWallAngle = 3.0f;
// Another wall stands in for the aimed one when it faces the other way within this, degrees,
// and stands within kParallelWallDistance of it, metres.
constexpr float kParallelWallAngle = 5.0f;
constexpr float kParallelWallDistance = 0.3f;
// Walls outside this range of angles are plainly wrong; between it and the accepted range they
// are close but still refused, degrees.
constexpr float kWrongAngleLow = 20.0f;
constexpr float kWrongAngleHigh = 160.0f;
// A ghost wall's identifier: two integers below this.
constexpr int kGhostIdRange = 10000;
constexpr int kGhostIdAttempts = 64;

std::string FormatFloat(float value) {
    return std::to_string(value);
}

// Appended piece by piece: GCC 12 reports a false overlap on "(" + std::string&& when it
// inlines the copy without precompiled headers (the aarch64 build).
std::string FormatVec3(Vec3 v) {
    std::string text = "(";
    text += FormatFloat(v.x);
    text += ", ";
    text += FormatFloat(v.y);
    text += ", ";
    text += FormatFloat(v.z);
    text += ")";
    return text;
}

// Development log lines on the per-frame path are only built when they are written.
template <class Make>
void DevLog(Make&& make) {
    if (Veranto::Logger::canLog()) {
        Veranto::Logger::Log(make());
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Life cycle

void AiPlaneManager::Awake() {
    TandorComponent::Awake();
    if (!IsLidarPrototypeEnabled()) {
        SetEnabled(false);
        return;
    }
    unwired_ = !WiringCheck("AiPlaneManager")
                    .Require(ArPlaneManager, "ArPlaneManager")
                    .Require(ArRaycastManager, "ArRaycastManager")
                    .Require(ArSessionOrigin, "ArSessionOrigin")
                    .Require(ProcessLidarCapture, "ProcessLidarCapture")
                    .Require(ArManager, "ArManager")
                    .Report(player());
    if (unwired_) {
        SetEnabled(false);
    }
}

void AiPlaneManager::Start() {
    if (unwired_ || !IsLidarPrototypeEnabled()) {
        SetEnabled(false);
        return;
    }
    arCamera = ArManager->ArCamera;
    planesSubscription_ = ArPlaneManager->planesChanged.Subscribe(
        [this](const ar::PlanesChangedArgs& changes) { OnPlanesChanged(changes); });
    subscribed_ = true;
}

void AiPlaneManager::OnDestroy() {
    if (subscribed_) {
        // The plane manager may go first when the scene is torn down.
        if (auto* planes = ArPlaneManager.get()) {
            planes->planesChanged.Unsubscribe(planesSubscription_);
        }
        subscribed_ = false;
    }
}

bool AiPlaneManager::IsLidarPrototypeEnabled() const {
    return GetAiConfig().IsLidarPrototypeEnabled;
}

// ---------------------------------------------------------------------------------------------
// Plane events

void AiPlaneManager::OnPlanesChanged(const ar::PlanesChangedArgs& changes) {
    // The host's session message may turn the depth-sensor capture off after the start.
    if (!IsLidarPrototypeEnabled()) {
        return;
    }
    for (ar::ArPlane* plane : changes.added) {
        OnAddPlane(*plane);
    }
    for (ar::ArPlane* plane : changes.updated) {
        OnUpdatePlane(*plane);
    }
    for (ar::ArPlane* plane : changes.removed) {
        OnRemovePlane(*plane, true);
    }
}

void AiPlaneManager::OnAddPlane(ar::ArPlane& plane,
                                std::optional<PlaneClassification> classification) {
    switch (classification.value_or(plane.classification())) {
        case PlaneClassification::Ceiling:
            if (!CeilingPlane) {
                AttachActor(plane, CeilingPlane);
            } else if (CeilingPlane->Plane.get() != &plane) {
                DisablePlane(plane);
            }
            break;
        case PlaneClassification::Floor:
            if (!FloorPlane) {
                AttachActor(plane, FloorPlane);
            } else if (FloorPlane->Plane.get() != &plane) {
                DisablePlane(plane);
            }
            break;
        case PlaneClassification::Wall:
            // Before the floor a wall is left alone, so that a later update can still add it.
            if (FloorPlane) {
                AddWall(plane);
            }
            break;
        default:
            DisablePlane(plane);
            break;
    }
}

void AiPlaneManager::OnUpdatePlane(ar::ArPlane& plane) {
    const PlaneClassification classification = plane.classification();
    if (classification == PlaneClassification::Floor && !FloorPlane) {
        OnAddPlane(plane, PlaneClassification::Floor);
        return;
    }
    const auto found = mapWallIdAndWallActors.find(plane.trackableId());
    const bool known = found != mapWallIdAndWallActors.end() && found->second;
    if (classification == PlaneClassification::Wall) {
        if (!known) {
            OnAddPlane(plane, PlaneClassification::Wall);
        } else if (plane.subsumedBy() == nullptr) {
            found->second->Plane = &plane;
        }
    } else if (known) {
        OnRemovePlane(plane, false);
    }
}

void AiPlaneManager::OnRemovePlane(const ar::ArPlane& plane, bool planeGoes) {
    const TrackableId id = plane.trackableId();
    const auto wall = std::find_if(ListWalls.begin(), ListWalls.end(),
                                   [&](const auto& actor) { return actor && actor->Id() == id; });
    if (wall != ListWalls.end() && (*wall)->IsConfirmed) {
        Veranto::Logger::Log("We don't want to remove a confirmed wall!");
        // The actor lives on the plane's object, which goes with the plane: a stand-in keeps
        // the confirmed wall in the room. A plane that is only called something else stays,
        // and so does its actor.
        if (!planeGoes || (*wall)->Plane.get() != &plane) {
            return;
        }
        if (platform::SceneObject* object =
                InstantiateObject(GhostWallTemplate, ArSessionOrigin->transform())) {
            auto& standIn = object->AddComponent<LidarPlaneActor>();
            standIn.StandInFor(**wall);
            *wall = &standIn;
            mapWallIdAndWallActors[id] = &standIn;
        }
        return;
    }
    if (!planeGoes && wall != ListWalls.end()) {
        // Its actor stays on the plane: as what the plane is now called, it is no wall to
        // confirm.
        (*wall)->Classification = plane.classification();
        (*wall)->Hide();
    }
    std::erase_if(ListWalls, [&](const auto& actor) { return actor && actor->Id() == id; });
    mapWallIdAndWallActors.erase(id);
}

void AiPlaneManager::AttachActor(ar::ArPlane& plane, platform::Ref<LidarPlaneActor>& slot) {
    platform::SceneObject& object = plane.gameObject();
    LidarPlaneActor* actor = object.GetComponent<LidarPlaneActor>();
    if (actor == nullptr) {
        actor = &object.AddComponent<LidarPlaneActor>();
    }
    actor->Init(plane);
    slot = actor;
}

void AiPlaneManager::AddWall(ar::ArPlane& plane) {
    // A plane that is already the floor or the ceiling stays so, whatever it is called later.
    if ((FloorPlane && FloorPlane->Plane.get() == &plane) ||
        (CeilingPlane && CeilingPlane->Plane.get() == &plane)) {
        return;
    }
    platform::SceneObject& object = plane.gameObject();
    LidarPlaneActor* actor = object.GetComponent<LidarPlaneActor>();
    if (actor == nullptr) {
        actor = &object.AddComponent<LidarPlaneActor>();
    }
    actor->Init(plane, PlaneClassification::Wall);
    // A plane disabled under another class comes back as a wall; on the wall layer the step's
    // aim meets it.
    object.SetLayer(CaptureLayers::kArWallPlane);
    object.SetActive(true);
    for (platform::Renderer* renderer :
         {static_cast<platform::Renderer*>(object.GetComponent<platform::MeshRenderer>()),
          static_cast<platform::Renderer*>(object.GetComponent<platform::LineRenderer>())}) {
        if (renderer != nullptr) {
            renderer->SetEnabled(true);
        }
    }
    ListWalls.emplace_back(actor);
    mapWallIdAndWallActors[plane.trackableId()] = actor;
}

void AiPlaneManager::DisablePlane(ar::ArPlane& plane) {
    platform::SceneObject& object = plane.gameObject();
    if (auto* mesh = object.GetComponent<platform::MeshRenderer>()) {
        mesh->SetEnabled(false);
    }
    if (auto* outline = object.GetComponent<platform::LineRenderer>()) {
        outline->SetEnabled(false);
    }
    object.SetActive(false);
}

void AiPlaneManager::ForgetDestroyedWalls() {
    std::erase_if(ListWalls, [](const auto& actor) { return !actor; });
    std::erase_if(mapWallIdAndWallActors, [](const auto& entry) { return !entry.second; });
}

// ---------------------------------------------------------------------------------------------
// Each frame: the aimed confirmed wall meets the previous one

void AiPlaneManager::Update() {
    if (!IsLidarPrototypeEnabled()) {
        CanAddWalls = false;
        SetEnabled(false);
        return;
    }
    ForgetDestroyedWalls();
    if (!CanAddWalls) {
        return;
    }
    LidarPlaneActor* aimed = FindAimedWall();
    if (aimed != nullptr && aimed->IsConfirmed && mapWallIdAndWallActors.contains(aimed->Id())) {
        TryIntersectSelectedPlanes(*aimed);
    }
}

LidarPlaneActor* AiPlaneManager::FindAimedWall() {
    ArRaycastManager->Raycast(ArManager->GetCameraRay(), ar::TrackableType::PlaneWithinPolygon,
                              hits_);
    const ar::ArPlane* floor = FloorPlane ? FloorPlane->Plane.get() : nullptr;
    for (const ar::ArRaycastHit& hit : hits_) {
        if (floor != nullptr && hit.trackableId == floor->trackableId()) {
            return nullptr;
        }
        if (!mapWallIdAndWallActors.contains(hit.trackableId)) {
            continue;
        }
        for (const auto& wall : ListWalls) {
            if (const ar::ArPlane* plane = wall ? wall->Plane.get() : nullptr;
                plane != nullptr && plane->trackableId() == hit.trackableId) {
                return wall.get();
            }
        }
        return nullptr;
    }
    return nullptr;
}

bool AiPlaneManager::TryIntersectSelectedPlanes(LidarPlaneActor& aimed) {
    const ar::ArPlane* floor = FloorPlane ? FloorPlane->Plane.get() : nullptr;
    if (floor == nullptr || ListWalls.size() < 2) {
        return false;
    }
    LidarPlaneActor* second = PreviousCandidate(aimed);
    if (second == nullptr && ghostWallActor) {
        DevLog([] { return std::string("Using the ghost wall to intersect!"); });
        second = ghostWallActor.get();
    }
    if (!aimed.IsConfirmed || second == nullptr || HasUsedPair(aimed.Id(), second->Id()) ||
        pairsWithoutCorner_.contains({aimed.Id(), second->Id()})) {
        return false;
    }
    const float angle = WallGeometry::AngleBetweenWalls(aimed.Normal(), second->Normal());
    if (!(angle >= MinWallAngle && angle <= MaxWallAngle)) {
        DevLog(
            [&] { return "Two walls are parallel or incorrect with angle " + FormatFloat(angle); });
        return false;
    }
    Veranto::Logger::Log("Angle is " + FormatFloat(angle));
    const LidarPlaneActor& wall = GetBestParallelWallActor(aimed, *second);

    const Vec3 floorNormal = floor->normal();
    const float floorD = Vec3::Dot(floorNormal, floor->transform().position());
    const Vec3 wallNormal = wall.Normal();
    const Vec3 secondNormal = second->Normal();
    std::optional<Vec3> point = WallGeometry::IntersectThreePlanes(
        floorNormal, floorD, wallNormal, Vec3::Dot(wallNormal, wall.GetPlanePosition()),
        secondNormal, Vec3::Dot(secondNormal, second->GetPlanePosition()));
    if (!point) {
        // Remembered, so the warning is not repeated every frame the wall is aimed at.
        player().LogWarning("AiPlaneManager: the walls " + aimed.gameObject().name() + " and " +
                            second->gameObject().name() +
                            " do not meet the floor in one point; no corner is made");
        pairsWithoutCorner_.insert({aimed.Id(), second->Id()});
        pairsWithoutCorner_.insert({second->Id(), aimed.Id()});
        return false;
    }
    if (ArManager->PrimaryPlane) {
        point->y = ArManager->PrimaryPlane->transform().position().y;
    }
    const std::vector<CaptureCornerAttribute> corners = ArManager->GetCornerAttributes();
    if (corners.size() >= 2 && !ListWalls.empty() && ListWalls.front().get() != &aimed) {
        point = ArUtils::SnapCorner(corners[corners.size() - 2].Position,
                                    corners[corners.size() - 1].Position, *point, SNAPPING_ANGLE);
    }
    if (!WallGeometry::IsFinite(*point)) {
        player().LogWarning("AiPlaneManager: the corner from walls is not a finite point");
        return false;
    }
    if (Vec3::Distance(*point, floor->transform().position()) > MAX_INTERSECTION_DISTANCE) {
        Veranto::Logger::Log("Our intersection is more than 20 meters away");
        return false;
    }
    Veranto::Logger::Log("Hey we're adding a corner from walls ! They are " +
                         aimed.gameObject().name() + " and w2 " + second->gameObject().name() +
                         " with angle " + FormatFloat(angle));
    AddCornerFromWall(*point, aimed.Id(), second->Id());
    return true;
}

LidarPlaneActor& AiPlaneManager::GetBestParallelWallActor(LidarPlaneActor& main,
                                                          LidarPlaneActor& second) {
    LidarPlaneActor* best = &main;
    const Vec3 secondNormal = second.Normal();
    float bestDeviation = std::fabs(Vec3::Angle(main.Normal(), secondNormal) - 90.0f);
    const Vec3 mainPosition = main.GetPlanePosition();
    for (const auto& [id, actor] : mapWallIdAndWallActors) {
        LidarPlaneActor* wall = actor.get();
        if (wall == nullptr) {
            continue;
        }
        const Vec3 normal = wall->Normal();
        const float deviation = std::fabs(Vec3::Angle(normal, secondNormal) - 90.0f);
        if (std::fabs(180.0f - Vec3::Angle(main.Normal(), normal)) < kParallelWallAngle &&
            Vec3::Distance(wall->GetPlanePosition(), mainPosition) < kParallelWallDistance &&
            deviation < bestDeviation) {
            best = wall;
            bestDeviation = deviation;
        }
    }
    if (best != &main) {
        Veranto::Logger::Log("Using alt wall for auto-wall corner");
    }
    return *best;
}

void AiPlaneManager::AddCornerFromWall(Vec3 position, TrackableId firstWallId,
                                       TrackableId secondWallId) {
    if (!firstWallId.IsNone()) {
        setAddedIntersections.insert({firstWallId, secondWallId});
        setAddedIntersections.insert({secondWallId, firstWallId});
    }
    // The step may close the room with this corner, which ends the corner step; the pair is
    // recorded first so that nothing here depends on what follows.
    ProcessLidarCapture->OnAutoWallCornerDetected(
        platform::Pose{position, platform::Quat::identity()});
    numberOfManualCornersInARow = 0;
    DisablePreviousWalls();
    CheckCornerAdded();
    DestroyGhostWall();
}

void AiPlaneManager::DisablePreviousWalls() {
    LidarPlaneActor* last = LastConfirmedWall();
    for (const auto& wall : ListWalls) {
        if (wall && wall->IsConfirmed && wall.get() != last) {
            wall->IsCandidateForWall = false;
        }
    }
    if (last != nullptr && numberOfManualCornersInARow > 1) {
        last->IsCandidateForWall = false;
    }
}

// The last segment, once it runs along the last confirmed wall, stands for that wall.
void AiPlaneManager::CheckCornerAdded() {
    LidarPlaneActor* last = LastConfirmedWall();
    if (last == nullptr) {
        return;
    }
    const std::vector<CaptureCornerAttribute> corners = ArManager->GetCornerAttributes();
    if (corners.size() < 2) {
        return;
    }
    const Vec3 segment =
        corners[corners.size() - 1].Position - corners[corners.size() - 2].Position;
    const Vec3 across = Vec3::Cross(segment, Vec3::up()).normalized();
    const float angle = Vec3::Angle(across, last->Normal());
    if (angle <= kSegmentAlongWallAngle || angle >= 180.0f - kSegmentAlongWallAngle) {
        last->Hide();
    }
}

void AiPlaneManager::DestroyGhostWall() {
    if (LidarPlaneActor* ghost = ghostWallActor.get()) {
        ghost->gameObject().Destroy();
    }
    ghostWallActor = nullptr;
}

TrackableId AiPlaneManager::NewGhostWallId() {
    const auto taken = [&](TrackableId id) {
        return id.IsNone() || ghostWallIds_.contains(id) || mapWallIdAndWallActors.contains(id) ||
               ArPlaneManager->GetPlane(id) != nullptr;
    };
    TrackableId id;
    for (int attempt = 0; attempt < kGhostIdAttempts && taken(id); ++attempt) {
        id = {static_cast<uint64_t>(platform::Random::Range(0, kGhostIdRange)),
              static_cast<uint64_t>(platform::Random::Range(0, kGhostIdRange))};
    }
    // The random draws all met identifiers in use: count up past the range instead.
    for (uint64_t low = kGhostIdRange; taken(id); ++low) {
        id = {0, low};
    }
    ghostWallIds_.insert(id);
    return id;
}

// ---------------------------------------------------------------------------------------------
// The step's calls

PlaneConfirmableStatus AiPlaneManager::IsWallConfirmable(LidarPlaneActor* actor) {
    if (actor == nullptr) {
        return PlaneConfirmableStatus::NotAWall;
    }
    if (actor->IsConfirmed) {
        return PlaneConfirmableStatus::AlreadyConfirmed;
    }
    if (actor->Classification != PlaneClassification::Wall) {
        return PlaneConfirmableStatus::NotAWall;
    }
    if (!CeilingPlane) {
        return PlaneConfirmableStatus::NoCeilingYet;
    }
    LidarPlaneActor* last = LastConfirmedWall();
    if (last == nullptr) {
        return PlaneConfirmableStatus::Confirmable;
    }
    if (last == actor) {
        return PlaneConfirmableStatus::IssueWithIndex;
    }
    if (numberOfConfirmedWallsInARow >= 2) {
        const float angle = WallGeometry::AngleBetweenWalls(last->Normal(), actor->Normal());
        if (angle >= MinWallAngle && angle <= MaxWallAngle) {
            return PlaneConfirmableStatus::Confirmable;
        }
        if (!(angle >= kWrongAngleLow && angle <= kWrongAngleHigh)) {
            return PlaneConfirmableStatus::WrongAngle;
        }
        return PlaneConfirmableStatus::CloseButStillWrongAngle;
    }
    return PlaneConfirmableStatus::Confirmable;
}

void AiPlaneManager::ConfirmWall(LidarPlaneActor& actor) {
    actor.ConfirmWallSelection(ConfirmedWallCount());
}

void AiPlaneManager::OnWallConfirmed(LidarPlaneActor& actor) {
    canAddDoubleCorners = true;
    ++numberOfConfirmedWallsInARow;
    ArManager->OnLidarWallConfirmed();
    if (numberOfConfirmedWallsInARow != 1) {
        return;
    }
    const std::vector<CaptureCornerAttribute> corners = ArManager->GetCornerAttributes();
    if (corners.empty()) {
        return;
    }
    const std::optional<Vec3> point = WallGeometry::ProjectOntoWall(
        corners.back().Position, actor.GetPlanePosition(), actor.Normal());
    if (!point) {
        player().LogWarning("AiPlaneManager: the last corner cannot be projected onto the wall " +
                            actor.gameObject().name() + "; no corner is made");
        return;
    }
    if (*point != Vec3::zero()) {
        Veranto::Logger::Log("Adding corner from corner->wall projection at " + FormatVec3(*point));
        AddCornerFromWall(*point, TrackableId{}, TrackableId{});
    }
}

void AiPlaneManager::OnManualCornerAdded() {
    ++numberOfManualCornersInARow;
    canAddDoubleCorners = false;
    numberOfConfirmedWallsInARow = 0;
    DisablePreviousWalls();
    const std::vector<CaptureCornerAttribute> corners = ArManager->GetCornerAttributes();
    if (corners.size() < 2 || unwired_) {
        return;
    }
    // One ghost wall at a time: the one at the previous hand-placed corner is not used again.
    DestroyGhostWall();
    platform::SceneObject* object =
        InstantiateObject(GhostWallTemplate, ArSessionOrigin->transform());
    if (object == nullptr) {
        return;
    }
    object->transform().SetPositionAndRotation(Vec3::zero(), platform::Quat::identity());
    auto& ghost = object->AddComponent<LidarPlaneActor>();
    ghost.SetId(NewGhostWallId());
    ghost.CreateFromManualCorner(corners[corners.size() - 1].Position,
                                 corners[corners.size() - 2].Position, ConfirmedWallCount(), 90.0f);
    ghostWallActor = &ghost;
    CheckCornerAdded();
}

void AiPlaneManager::UndoLastWallConfirmation() {
    const std::vector<LidarPlaneActor*>& confirmed = GetListConfirmedWallActors();
    if (confirmed.empty()) {
        return;
    }
    LidarPlaneActor* last = confirmed.back();
    LidarPlaneActor* previous = confirmed.size() >= 2 ? confirmed[confirmed.size() - 2] : nullptr;
    last->UnconfirmWallSelection();
    if (previous != nullptr) {
        previous->ResetAsCandidateForWall();
        setAddedIntersections.erase({last->Id(), previous->Id()});
    }
}

const std::vector<LidarPlaneActor*>& AiPlaneManager::GetListConfirmedWallActors() {
    confirmed_.clear();
    for (const auto& wall : ListWalls) {
        if (wall && wall->IsConfirmed) {
            confirmed_.push_back(wall.get());
        }
    }
    std::stable_sort(confirmed_.begin(), confirmed_.end(),
                     [](const LidarPlaneActor* a, const LidarPlaneActor* b) {
                         return a->WallIndex < b->WallIndex;
                     });
    return confirmed_;
}

bool AiPlaneManager::AreWallsClosable() {
    LidarPlaneActor* first = FirstConfirmedWall();
    LidarPlaneActor* last = LastConfirmedWall();
    if (ConfirmedWallCount() < 2 || first == nullptr || last == nullptr) {
        return false;
    }
    const float angle = WallGeometry::AngleBetweenWalls(first->Normal(), last->Normal());
    return angle >= MinWallAngle && angle <= MaxWallAngle;
}

LidarPlaneActor* AiPlaneManager::GetLidarPlaneActorForDoubleCorners() const {
    return canAddDoubleCorners ? LastConfirmedWall() : nullptr;
}

std::optional<Vec3> AiPlaneManager::WallNormalForDoubleCorners() const {
    if (const LidarPlaneActor* wall = GetLidarPlaneActorForDoubleCorners()) {
        return wall->Normal();
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// The ceiling

float AiPlaneManager::GetCeilingHeight() const {
    const LidarPlaneActor* ceiling = CeilingPlane.get();
    if (ceiling == nullptr) {
        return 0.0f;
    }
    float height = ceiling->transform().localPosition().y;
    // Above the floor: the floor's height taken off, which for the usual floor below the
    // tracking origin is adding its depth, and stays right for a floor above it.
    if (ArManager && ArManager->PrimaryPlane) {
        height -= ArManager->PrimaryPlane->transform().position().y;
    }
    if (!std::isfinite(height)) {
        // Asked for with every corner: said once.
        if (!warnedOfCeiling_) {
            warnedOfCeiling_ = true;
            player().LogWarning("AiPlaneManager: the ceiling height is not finite; taken as none");
        }
        return 0.0f;
    }
    return height;
}

bool AiPlaneManager::HasCeilingPlane() const {
    return static_cast<bool>(CeilingPlane);
}

// ---------------------------------------------------------------------------------------------
// Lookups

LidarPlaneActor* AiPlaneManager::LastConfirmedWall() const {
    LidarPlaneActor* last = nullptr;
    for (const auto& wall : ListWalls) {
        if (wall && wall->IsConfirmed && (last == nullptr || wall->WallIndex > last->WallIndex)) {
            last = wall.get();
        }
    }
    return last;
}

LidarPlaneActor* AiPlaneManager::FirstConfirmedWall() const {
    LidarPlaneActor* first = nullptr;
    for (const auto& wall : ListWalls) {
        if (wall && wall->IsConfirmed && (first == nullptr || wall->WallIndex < first->WallIndex)) {
            first = wall.get();
        }
    }
    return first;
}

int AiPlaneManager::ConfirmedWallCount() const {
    return static_cast<int>(std::count_if(ListWalls.begin(), ListWalls.end(), [](const auto& wall) {
        return wall && wall->IsConfirmed;
    }));
}

LidarPlaneActor* AiPlaneManager::PreviousCandidate(const LidarPlaneActor& aimed) const {
    LidarPlaneActor* previous = nullptr;
    for (const auto& wall : ListWalls) {
        if (wall && wall.get() != &aimed && wall->IsConfirmed && wall->IsCandidateForWall &&
            (previous == nullptr || wall->WallIndex >= previous->WallIndex)) {
            previous = wall.get();
        }
    }
    return previous;
}

LidarPlaneActor* AiPlaneManager::ghostWall() const {
    return ghostWallActor.get();
}

bool AiPlaneManager::HasUsedPair(TrackableId first, TrackableId second) const {
    return setAddedIntersections.contains({first, second});
}

LidarPlaneActor* AiPlaneManager::WallWithId(TrackableId id) const {
    const auto found = mapWallIdAndWallActors.find(id);
    return found != mapWallIdAndWallActors.end() ? found->second.get() : nullptr;
}

}  // namespace orrin
