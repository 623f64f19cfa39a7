#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ar/ArRaycastManager.h"
#include "ar/ArTypes.h"
#include "capture/DepthPlanes.h"
#include "depth/PlaneConfirmableStatus.h"
#include "platform/math/Pose.h"
#include "platform/math/Vec3.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Ref.h"

namespace orrin::ar {
class ArPlane;
class ArPlaneManager;
struct PlanesChangedArgs;
}  // namespace orrin::ar

namespace orrin::platform {
class Camera;
class SceneObject;
}  // namespace orrin::platform

namespace orrin {

class ArManager;
class LidarPlaneActor;
class ProcessLidarCapture;

// Walls, floor and ceiling from the depth sensor's classified planes. It keeps one floor, one
// ceiling and the vertical walls, each wrapped in a LidarPlaneActor; the depth-sensor step lets
// the user confirm walls, and two confirmed walls and the floor meet in a room corner, which
// goes back to that step to be added. After a hand-placed corner, the first confirmed wall
// gives a corner by projection, and a ghost wall square to the last segment stands in as the
// second wall of the next intersection. Everything here stays off without the depth-sensor
// capture.
class AiPlaneManager : public DepthPlanes {
    ORRIN_COMPONENT_TYPE(AiPlaneManager)

public:
    using WallPair = std::pair<ar::TrackableId, ar::TrackableId>;

    // Intersections farther than this from the floor are taken for a mistake, metres.
    static constexpr float MAX_INTERSECTION_DISTANCE = 20.0f;
    // A corner from walls is turned onto the previous wall's direction by multiples of this.
    static constexpr float SNAPPING_ANGLE = 15.0f;

    // Set with the scene, and checked when it wakes.
    platform::Ref<ar::ArPlaneManager> ArPlaneManager;
    platform::Ref<ar::ArRaycastManager> ArRaycastManager;
    platform::Ref<platform::SceneObject> ArSessionOrigin;
    platform::Ref<orrin::ProcessLidarCapture> ProcessLidarCapture;
    platform::Ref<orrin::ArManager> ArManager;
    // The template copied to make a ghost wall.
    std::string GhostWallTemplate;
    // The accepted angle between two walls, degrees: square corners and the 135° corners of
    // angled rooms, but not walls so close to parallel that their meeting point is unsure.
    float MinWallAngle = 30.0f;
    float MaxWallAngle = 150.0f;

    // Set by the depth-sensor step while it aims at walls: the aimed confirmed wall is then
    // intersected with the previous one each frame.
    bool CanAddWalls = false;
    // The first plane classified as floor, and as ceiling; none until one is found.
    platform::Ref<LidarPlaneActor> FloorPlane;
    platform::Ref<LidarPlaneActor> CeilingPlane;
    // The walls, in the order they were wrapped.
    std::vector<platform::Ref<LidarPlaneActor>> ListWalls;

    // --- DepthPlanes ---
    // Metres above the floor; 0 without a ceiling.
    float GetCeilingHeight() const override;
    bool HasCeilingPlane() const override;
    std::optional<platform::Vec3> WallNormalForDoubleCorners() const override;

    // --- The depth-sensor step's calls ---
    PlaneConfirmableStatus IsWallConfirmable(LidarPlaneActor* actor);
    void ConfirmWall(LidarPlaneActor& actor);
    void OnWallConfirmed(LidarPlaneActor& actor);
    void OnManualCornerAdded();
    void UndoLastWallConfirmation();
    // The confirmed walls by confirmation order; valid until the next call.
    const std::vector<LidarPlaneActor*>& GetListConfirmedWallActors();
    bool AreWallsClosable();
    // The last confirmed wall while a second aim wall may run along it; none after a
    // hand-placed corner.
    LidarPlaneActor* GetLidarPlaneActorForDoubleCorners() const;

    // --- Plane events ---
    void OnPlanesChanged(const ar::PlanesChangedArgs& changes);
    void OnAddPlane(ar::ArPlane& plane,
                    std::optional<ar::PlaneClassification> classification = std::nullopt);
    void OnUpdatePlane(ar::ArPlane& plane);
    // `planeGoes`: the host removed the plane, rather than calling it something else.
    void OnRemovePlane(const ar::ArPlane& plane, bool planeGoes);

    // The aimed confirmed wall with the previous one, or with the ghost wall: true when a
    // corner was made.
    bool TryIntersectSelectedPlanes(LidarPlaneActor& aimed);
    // The wall facing away from `main` at its place that is nearest to square with `second`.
    LidarPlaneActor& GetBestParallelWallActor(LidarPlaneActor& main, LidarPlaneActor& second);

    LidarPlaneActor* ghostWall() const;
    bool HasUsedPair(ar::TrackableId first, ar::TrackableId second) const;
    int numberOfConfirmedWallsInARowForTests() const { return numberOfConfirmedWallsInARow; }
    LidarPlaneActor* WallWithId(ar::TrackableId id) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool IsLidarPrototypeEnabled() const;
    void AttachActor(ar::ArPlane& plane, platform::Ref<LidarPlaneActor>& slot);
    void AddWall(ar::ArPlane& plane);
    static void DisablePlane(ar::ArPlane& plane);
    // Walls whose plane object was destroyed leave the lists.
    void ForgetDestroyedWalls();
    // The aimed wall in the map, from this frame's raycast; none when the floor is nearer.
    LidarPlaneActor* FindAimedWall();
    // The confirmed wall with the highest index, or none.
    LidarPlaneActor* LastConfirmedWall() const;
    LidarPlaneActor* FirstConfirmedWall() const;
    int ConfirmedWallCount() const;
    // The confirmed candidate with the highest index other than `aimed`.
    LidarPlaneActor* PreviousCandidate(const LidarPlaneActor& aimed) const;
    void AddCornerFromWall(platform::Vec3 position, ar::TrackableId firstWallId,
                           ar::TrackableId secondWallId);
    void DisablePreviousWalls();
    void CheckCornerAdded();
    void DestroyGhostWall();
    // An identifier no tracked plane, wall or earlier ghost wall has.
    ar::TrackableId NewGhostWallId();

    platform::Ref<platform::Camera> arCamera;
    std::map<ar::TrackableId, platform::Ref<LidarPlaneActor>> mapWallIdAndWallActors;
    std::set<WallPair> setAddedIntersections;
    // Pairs whose planes do not meet the floor in one point, warned about once.
    std::set<WallPair> pairsWithoutCorner_;
    std::set<ar::TrackableId> ghostWallIds_;
    int numberOfConfirmedWallsInARow = 0;
    int numberOfManualCornersInARow = 0;
    platform::Ref<LidarPlaneActor> ghostWallActor;
    bool canAddDoubleCorners = false;

    std::vector<ar::ArRaycastHit> hits_;
    std::vector<LidarPlaneActor*> confirmed_;
    uint64_t planesSubscription_ = 0;
    bool subscribed_ = false;
    bool unwired_ = false;
    mutable bool warnedOfCeiling_ = false;
};

}  // namespace orrin
