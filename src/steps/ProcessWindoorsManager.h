#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/ContextAwarenessPointer.h"
#include "bridge/CatalogItems.h"
#include "bridge/ICatalogListener.h"
#include "bridge/ItemType.h"
#include "capture/WindoorsStep.h"
#include "platform/math/Pose.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiEvent.h"

namespace orrin::platform {
class CanvasGroup;
class SceneObject;
class Transform;
}  // namespace orrin::platform

namespace orrin {

class ARCapturer;
class ArManager;
class CaptureProcessManager;
class DetectedObjectActor;
class HelpMessage;
class SymbolsCatalog;
class WallActor;
class WallItem;
struct ArDetectionWindowMessage;
struct WallItemCatalogSelection;

// The doors-and-windows step: the user points at the walls, asks the host's recogniser for the
// item under the aim (or lets it ask by itself), draws items by hand between two points of a
// wall, places objects on the ceiling, and chooses in the symbol catalogue what each item is.
// Its lists of actors carry the room's wall items.
//
// The step only runs while the host's recogniser is switched on in the capture configuration;
// otherwise it is entered and left like the others but offers nothing.
class ProcessWindoorsManager : public WindoorsStep, public ICatalogListener {
    ORRIN_COMPONENT_TYPE(ProcessWindoorsManager)

public:
    // More wall items than this in one room is not a room any more: further ones are refused.
    static constexpr size_t MAX_WALL_ITEMS = 500;
    static constexpr float HELP_DURATION = 3.0f;                // seconds
    static constexpr float POINTING_DISTANCE = 25.0f;           // metres
    static constexpr float AUTO_DETECTION_DISTANCE = 100.0f;    // metres
    static constexpr float FAILED_SHOTS_DISTANCE = 0.5f;        // metres
    static constexpr float BOUNDS_MARGIN = 0.1f;                // metres, each side of a wall
    static constexpr float CATALOG_VISIBILITY_DELAY = 0.1f;     // seconds
    static constexpr float LONG_PRESS_DURATION = 0.35f;         // seconds
    static constexpr float FLOOR_DOOR_DISTANCE = 0.5f;          // metres above the floor plane
    static constexpr float NO_FLOOR_DOOR_HEIGHT = 0.25f;        // metres, without a floor plane
    static constexpr float CEILING_OBJECT_MIN_DISTANCE = 0.3f;  // metres, on the floor's axes

    // Set with the scene.
    platform::Ref<orrin::ArManager> ArManager;
    platform::Ref<orrin::CaptureProcessManager> CaptureProcessManager;
    platform::Ref<orrin::SymbolsCatalog> SymbolsCatalog;
    platform::Ref<orrin::ARCapturer> ARCapturer;
    platform::Ref<ContextAwarenessPointer> CrossAim;
    platform::Ref<platform::SceneObject> OverlayDrawButton;
    platform::Ref<platform::SceneObject> DetectButton;
    platform::Ref<platform::SceneObject> OpenCatalogButton;
    platform::Ref<platform::SceneObject> DeleteCatalogButton;
    platform::Ref<platform::SceneObject> InsertObjectButtons;
    platform::Ref<platform::SceneObject> DisableAiButton;
    // The photo control shows with the step's other controls; a scene without photos has none.
    platform::Ref<platform::SceneObject> TakePhotoButton;
    platform::Ref<platform::CanvasGroup> EnableDrawModeMessage;
    platform::Ref<orrin::HelpMessage> HelpMessage;
    platform::Ref<platform::CanvasGroup> FirstUsePopup;
    // Metres of diagonal: a drawn item off the floor smaller than this is an outlet.
    float ConfigMaxOutletSurfaceArea = 0.3f;

    // The wall objects, detected or drawn, in the order made, and the ceiling objects.
    std::vector<platform::Ref<DetectedObjectActor>> ListDetectedObjectActors;
    std::vector<platform::Ref<DetectedObjectActor>> ListInsertedObjectActors;
    // A detection request is waiting for the host's answer; undo holds back meanwhile.
    bool isAlreadyDetecting = false;
    bool isInCornerMode = false;
    bool isCatalogOpen = false;
    bool isInit = false;
    bool isAiDisabledByUser = false;
    std::shared_ptr<WallItem> currentWallItem;
    std::shared_ptr<WallItem> pointedWallItem;
    platform::Pose currentlyDetectingPose;
    std::vector<platform::Pose> listAiFailedShots;
    std::map<ItemType, std::string> mapCacheWallItemTypeAndSubtype;
    float caTimeSpentOnWindoor = 0.0f;

    // A detection answer (message type 1), with the floor plane and the capture objects' parent.
    void OnWindoorMessage(const ArDetectionWindowMessage& message,
                          const platform::Transform* primaryPlane,
                          const platform::Transform* captureParent) override;
    // A symbol choice for the item being edited (message type 2, or the module's catalogue).
    void OnWallItemCatalogSelection(const WallItemCatalogSelection& catalogSelection) override;

    void Enable() override;
    void Disable() override;
    void HideFirstUsePopup() override;
    bool CanUndo() const override;
    void Undo() override;
    void UpdateCurrentDetectedActor(DetectedObjectActor& actor) override;
    const ActorList& DetectedObjectActors() const override { return ListDetectedObjectActors; }
    const ActorList& InsertedObjectActors() const override { return ListInsertedObjectActors; }

    // The controls.
    void OnDetectClick();
    void OnSetCornerClick();
    void OnOpenCatalogClick();
    void OnEnableOrDisableAiClick();
    void OnAcceptEnablingDrawMode();
    void OnInsertObjectInSpaceClick(int index);

    // A new item with its symbol: the host's when the category has it, else the one last chosen
    // for the type, else the category's first (none when the category is empty).
    std::shared_ptr<WallItem> AddNewWindoor(platform::Vec3 topCorner, platform::Vec3 bottomCorner,
                                            std::string_view type, bool isManuallyMade,
                                            const std::optional<std::string>& subType);
    const CatalogItems& GetCatalogFromWallItem(const WallItem& wallItem) const;
    // Something already marked is under the screen centre.
    bool IsAimOnAnItem() const;
    // Strictly inside the parent's span widened by BOUNDS_MARGIN each side.
    static bool IsObjectBoundsInParentBounds(float parentCentre, float parentExtent,
                                             float actorCentre, float actorExtent);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool IsRunning() const;
    void OnContextAwarenessChanged();
    void OnCaWindoorDetected();
    void OnPointingAtWallItem(const std::shared_ptr<WallItem>& wallItem);
    void ShowUiElements();
    void HideUiElements();
    void CloseCatalog();
    void HideCatalog();
    bool CheckDetectionAnswer(const ArDetectionWindowMessage& message, std::string& why) const;
    void OnObjectDetected(const ArDetectionWindowMessage& message,
                          const platform::Transform* primaryPlane,
                          const platform::Transform* captureParent);
    DetectedObjectActor* AddDetectedObjectAtPosition(platform::Vec3 topCorner,
                                                     platform::Vec3 bottomCorner,
                                                     const platform::Transform& worldTransform,
                                                     const std::shared_ptr<WallItem>& item);
    bool CheckForDetectedObjectBoundaries(const DetectedObjectActor& actor,
                                          const platform::SceneObject& parentWall) const;
    void OnWindoorDetectionFinished(bool success);
    void EndRequestWhoseFrameWasLost();
    void OnDetectionFailed();
    void ShowDrawInstructions();
    void DeleteWallItem(const std::shared_ptr<WallItem>& wallItem);
    void CancelDrawing();
    void CheckForLongPress();
    void ShowHelp(std::string_view key);
    void SetActive(const platform::Ref<platform::SceneObject>& object, bool active) const;
    DetectedObjectActor* ActorOf(const WallItem* item) const;
    bool HasItemWithGuid(const std::string& guid) const;
    void SendDetectionEvent(ItemType type);

    // Set when the step wakes without every reference the scene sets.
    bool unwired_ = false;
    bool isSubscribed_ = false;
    uint64_t contextListener_ = 0;
    platform::Ref<WallActor> currentWall;
    platform::Ref<DetectedObjectActor> currentOpenedWallObject;
    platform::Ref<platform::SceneObject> currentLoadingObject;
    float timeEllapsedAfterCatalogOpen = 0.0f;
    float longPressTimeElapsed = -1.0f;
    bool isInLongPressMode = false;
    int previousWallLayer_ = 0;
    // The hand-off's failed windoors writes when the running request sent its frame.
    uint64_t failedFramesAtRequest_ = 0;
};

}  // namespace orrin
