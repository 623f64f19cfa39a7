#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "actors/ArObjectFactory.h"
#include "actors/ContextAwarenessType.h"
#include "bridge/ArCaptureConfig.h"
#include "bridge/CaptureCornerAttribute.h"
#include "bridge/INativeInterface.h"
#include "bridge/Pair.h"
#include "bridge/Singleton.h"
#include "bridge/messages/AiDetectedCornerMessage.h"
#include "bridge/messages/NativeMessage.h"
#include "capture/ArCaptureHelper.h"
#include "capture/UndoAction.h"
#include "platform/math/Pose.h"
#include "platform/math/Ray.h"
#include "platform/runtime/Task.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiEvent.h"

namespace orrin::platform {
class Camera;
class JsonDocument;
class LineRenderer;
class RectTransform;
class SceneObject;
class Text;
class Transform;
}  // namespace orrin::platform

namespace orrin::ar {
class ArAnchor;
class ArAnchorManager;
class ArCoachingOverlay;
class ArPlane;
class ArPlaneManager;
class ArSession;
class ArSessionOrigin;
struct PlanesChangedArgs;
}  // namespace orrin::ar

namespace orrin {

class AimSource;
class CaptureProcessManager;
class CornerActor;
class DepthPlanes;
class DetectedCornerActor;
class DetectedObjectActor;
class WallActor;

// The AR capture's controller: the floor and its anchor, the aim, the corners and walls of the
// room being captured, their undo history, the height raycast, and the AR scene's message
// dispatcher. Every capture object hangs from the floor's anchor.
class ArManager : public Veranto::Tools::Singleton<ArManager> {
public:
    static constexpr int TIME_MAX_PLANE_DETECTION = 3000;  // milliseconds
    static constexpr int APPLE_INIT_DURATION = 2000;       // milliseconds

    // Set with the scene, and checked when it wakes (the coaching overlay aside).
    platform::Ref<ar::ArPlaneManager> PlaneManager;
    platform::Ref<ar::ArSession> ARSession;
    platform::Ref<ar::ArSessionOrigin> ARSessionOrigin;
    platform::Ref<ar::ArAnchorManager> ARReferencePointManager;
    // None on AR platforms without a coaching overlay.
    platform::Ref<ar::ArCoachingOverlay> ARKitCoachingOverlay;
    platform::Ref<platform::Camera> ArCamera;
    platform::Ref<orrin::CaptureProcessManager> CaptureProcessManager;
    platform::Ref<DepthPlanes> AiPlaneManager;
    platform::Ref<orrin::ArObjectFactory> ArObjectFactory;
    platform::Ref<platform::Text> DebugLabel;
    platform::Ref<platform::SceneObject> RaycastDebugger;
    platform::Ref<platform::LineRenderer> DottedLineRenderer;
    // Set with the scene, not checked when it wakes: the copy of the AR camera taken as each
    // frame went to the recogniser (the capturer's), through which its corners are cast, and the
    // marker moved to the screen point of the last reported corner. Without the camera no
    // reported corner is placed; without the marker nothing shows where it was.
    platform::Ref<platform::Camera> CornerDetectionCamera;
    platform::Ref<platform::RectTransform> DetectedCornerAim;
    // Set with the scene only where no AR framework tracks the camera (a desktop run): the
    // camera ray and the aim then come from it while it is enabled; the aim keeps to the floor.
    platform::Ref<orrin::AimSource> AimSource;

    // The active configuration, taken from ConfigManager when created.
    std::shared_ptr<ArCaptureConfig> CaptureConfig;
    std::shared_ptr<INativeInterface> nativeInterface;

    // The floor, once chosen, and the anchor every capture object hangs from. When the host
    // merges the floor into another plane, that plane carries the floor from then on; when the
    // floor is removed with no plane to carry it, this reads none while the capture goes on at
    // the floor's last pose (see FloorTransform).
    platform::Ref<ar::ArPlane> PrimaryPlane;
    platform::Ref<ar::ArAnchor> arReferencePoint;
    std::vector<platform::Ref<ar::ArPlane>> listPlanes;

    CornerList listCorners;
    WallList listWallActors;
    std::vector<UndoAction> listUndoActions;
    // The aim objects, which come and go as the capture runs: the aim corner once the capture
    // is ready (none after ResetCapture), the aim wall with the first corner (none once undo
    // leaves no corner), the secondary aim wall with it only when the depth sensor is in use.
    // Their templates may also be missing from the catalogue.
    platform::Ref<CornerActor> AimCorner;
    platform::Ref<WallActor> AimWall;
    platform::Ref<WallActor> secondaryAimWall;
    // The pending auxiliary corner on a second wall, while the aim wall bends onto one.
    std::optional<platform::Vec3> lidarSecondaryAimWallPosition;
    platform::Ref<DetectedCornerActor> firstCornerCloseRoomActor;
    DetectedCornerList listCurrentDetectedCorners;
    ArCaptureHelper captureHelper;
    bool IsTandorCircleDisabled = false;
    bool isInSetCornerMode = false;
    platform::Ref<DetectedObjectActor> CurrentDetectedObjectActor;
    // What the recogniser last said the camera looks at; None until its first report.
    orrin::ContextAwarenessType ContextAwarenessType = orrin::ContextAwarenessType::None;
    // Raised each time a report's classification is stored.
    platform::UiEvent<ArManager&> OnContextAwarenessChanged;

    // A report names at most this many corners to look at; a recogniser finds a handful.
    static constexpr size_t MAX_REPORTED_CORNERS = 64;
    // The aim tests' reach, metres; a reported corner farther from the camera than this is
    // beyond any aim and is not placed.
    static constexpr float DETECTED_CORNER_RAY_DISTANCE = 100.0f;

    // --- Message dispatch ---
    // The AR dispatcher: probes the parsed text, logs it on screen and acts by type. Returns the
    // probe, or none when the text, or the record its type names, could not be read (one error
    // line, nothing acted on).
    std::optional<NativeMessage> OnNativeMessageReceived(const platform::JsonDocument& document,
                                                         std::string_view text);
    // Only "IsUsingUsElecticalSymbols" is read; the type is not looked at. False when unreadable.
    bool OnConfigMessageReceived(std::string_view message);
    // Type 5: the host recogniser's corners for one frame. False when unreadable.
    bool OnCornerDetectionMessage(const platform::JsonDocument& document);
    void Log(std::string_view text);

    // --- Floor, tracking and height ---
    void OnPlanesChanged(const ar::PlanesChangedArgs& changes);
    float GetDistanceBetweenPlaneAndCamera(const ar::ArPlane& plane) const;
    void InitPrimaryPlane(ar::ArPlane& plane);
    // Where the floor is: its anchor, which sits at the floor's pose, moves with the plane
    // carrying the floor and keeps the floor's last pose once no plane does. nullptr before the
    // floor is chosen and after ResetCapture.
    const platform::Transform* FloorTransform() const;
    void EnableArTracking();
    void DisableArTracking();
    platform::Ray GetCameraRay() const;
    platform::Camera* GetCurrentCamera() const;
    platform::Transform* GetCurrentCameraTransform() const;
    // The aimed point on the walls' height planes and the hit object (none when the plane has no
    // collider), or none when the aim misses them.
    using HeightPlaneHit = Veranto::Tools::Pair<platform::Pose, platform::SceneObject*>;
    std::optional<HeightPlaneHit> GetCameraHitOnHeightPlanes(bool shouldAdjustToCalculateHeight,
                                                             bool overrideFromTouch) const;
    void UpdateForSetHeight();
    void SetWallHeightFromPose(const platform::Pose& pose, float height);

    // --- Corners ---
    // Where the ray through the screen point meets the floor; none before the floor is chosen and
    // when the ray runs along or away from it.
    std::optional<platform::Pose> GetCurrentCameraAimAtScreenPoint(
        platform::Vec2 screenPoint) const;
    std::optional<platform::Pose> GetCurrentCameraAimPose() const;
    void UpdateForCapture();
    void UpdateForWindoors();
    bool OnAddCornerClick(bool isDoor, bool isFromAi);
    void AddCorner(const platform::Pose& pose, bool isDoor, bool isUsingAi);
    bool AddLidarSecondaryCornerIfNeeded(const platform::Pose& currentPose);
    bool CheckIfAnyCornerIsTooClose() const;
    bool CheckIfAnyCornerIsTooClose(platform::Vec3 position) const;
    int GetCornersCount() const;
    bool IsLastCornerStartOfDoor() const;
    // Each placed corner's record, in placement order.
    std::vector<CaptureCornerAttribute> GetCornerAttributes() const;
    // The same records' positions, written into `positions` (cleared first): for readers that
    // follow the corners every frame and keep their own buffer, so reading allocates nothing
    // once the buffer has grown to the room.
    void GetCornerPositions(std::vector<platform::Vec3>& positions) const;
    void OnRoomClosed();
    void OnRoomReopened();
    void Undo();
    size_t GetUndoActionsCount() const { return listUndoActions.size(); }
    void OnLidarWallConfirmed();
    void OnLidarCeilingFound();
    void ShowOrHideAimCorner(bool show);
    void ShowOrHideAimWall(bool show);
    bool StartSetCornerMode(bool shouldPointWithFinger);
    DetectedObjectActor* EndSetCornerMode();
    void ResetCapture();
    platform::Transform& GetParentTransform() const;
    void OnDebugCornersClick();
    void SwitchArConfig(std::shared_ptr<ArCaptureConfig> config);

    // --- The recogniser's corners ---
    // The floor point seen at a screen fraction (x from the left, y from the bottom) through the
    // corner-detection camera; zero when there is none (no camera, no floor, off the screen,
    // the ray misses the floor or meets it beyond the aim's reach).
    platform::Vec3 GetScreenRatioToVector3(platform::Vec2 screenRatio) const;
    // The same, none instead of zero.
    std::optional<platform::Vec3> TryGetScreenRatioToFloor(platform::Vec2 screenRatio) const;
    // Moves the index-th detected corner that is not the closing one to `position` (making one
    // when there are fewer); in circle mode through its proposal, with the intersections cast
    // onto the floor. `index` counts the corners this report has placed so far.
    void CreateOrUpdateDetectedCorner(platform::Vec3 position,
                                      const std::vector<platform::Vec2>& listIntersections,
                                      size_t index);
    bool IsPointingAtAiDetectedCorner() const;
    DetectedCornerActor* GetAimedDetectedCorner() const;
    // The aimed recogniser corner's position, or none.
    std::optional<platform::Vec3> GetAiCornerPosition() const;
    // The aimed corner's intersection points; none when no corner is aimed at or it has none.
    const std::vector<platform::Vec3>* GetAiIntersections() const;
    void StartToUseAutoDetectCorner();
    // After an automatic add: the closing corner goes once it has been used.
    void OnDetectedCornerUsed();
    void RemoveAllDetectedCorners();
    // In circle mode, while the room can be closed: a detected corner on the first corner,
    // made once.
    void CreateFirstCornerToCloseRoom();

    // What the aim showed in the last frame, for inspection.
    bool canCloseRoom() const { return lastCanCloseRoom; }
    bool isAimSnapped() const { return lastAimSnapped; }
    // None when the aim met nothing.
    const std::optional<platform::Pose>& lastAimPose() const { return lastAim; }

    const std::shared_ptr<ArCaptureConfig>& captureConfig() const { return CaptureConfig; }
    // Every reference the controller needs was set when it woke, and the state machine's too.
    // Without them it stays inactive: no frames, no plane events, no host messages acted on.
    bool isWired() const { return isWired_; }

protected:
    // Replaces the singleton's registration: the AR controller is found by lookup.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // One error line naming each reference the scene left unset; true when there is none.
    bool CheckWiring();
    // The placed corner at index, or none past the list's end or once the corner is gone.
    CornerActor* CornerAt(size_t index) const;
    // A development-build warning for a type the AR capture does not act on.
    void WarnUnhandledType(int32_t type);
    // A development-build warning for members a bare typed message (types 3 and 4) does not have.
    void WarnUnknownMembersOfBareMessage(const platform::JsonDocument& document);
    platform::Task OnArCaptureReady(platform::Pose pose);
    void UpdateAimCorner();
    void UpdateAimWall(const platform::Pose& pose, float distance);
    void ShowDottedLine(bool show);
    void InstantiateAimWall(const platform::Pose& pose);
    void RefreshCornerShape();
    bool IsLidarInUse() const;
    // The aim source while it is set and enabled, else nullptr.
    const orrin::AimSource* ActiveAimSource() const;
    float CeilingHeight() const;
    void SubscribePlanes();
    void UnsubscribePlanes();
    // After the choice, the plane notifications are heard only for the floor's removal.
    void FollowFloor(const ar::PlanesChangedArgs& changes);

    // The report's corners on the floor, its classification stored.
    void PlaceReportedCorners(const AiDetectedCornerMessage& report);
    void StoreContextAwareness(std::string_view classification);
    // The report's intersection points cast onto the floor, once per report.
    const std::vector<platform::Vec3>* ReportedIntersections(
        const std::vector<platform::Vec2>& listIntersections);
    void MoveDetectedCornerAim(platform::Vec2 screenPoint);
    void RemoveSurplusDetectedCorners(size_t keep);

    // Reused from report to report: corner reports arrive every two seconds.
    AiDetectedCornerMessage cornerMessage_;
    std::vector<platform::Vec3> intersectionPoints_;
    bool hasIntersectionPoints_ = false;
    std::string contextLabel_;
    // The corners' positions and door starts, refreshed each frame without allocating.
    std::vector<CornerShapePoint> cornerShape_;
    uint64_t planesSubscription_ = 0;
    bool planesSubscribed_ = false;
    uint64_t floorSubscription_ = 0;
    // The floor has been chosen and not forgotten by ResetCapture.
    bool hasFloor_ = false;
    bool isWired_ = false;
    bool lastCanCloseRoom = false;
    bool lastAimSnapped = false;
    std::optional<platform::Pose> lastAim;
};

}  // namespace orrin
