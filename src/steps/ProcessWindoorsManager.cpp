#include "steps/ProcessWindoorsManager.h"

#include <cmath>
#include <string>

#include "actors/DetectedObjectActor.h"
#include "actors/SceneObjectUtils.h"
#include "actors/WallActor.h"
#include "bridge/AiConfig.h"
#include "bridge/AnimationUtils.h"
#include "bridge/ArCaptureConfig.h"
#include "bridge/CaptureLayers.h"
#include "bridge/ImageHandOff.h"
#include "bridge/Logger.h"
#include "bridge/PrefsHelper.h"
#include "bridge/ToastService.h"
#include "bridge/VibrationHelper.h"
#include "bridge/WallItem.h"
#include "bridge/WallItemCatalogSelection.h"
#include "bridge/messages/ArDetectionWindowMessage.h"
#include "capture/ArManager.h"
#include "capture/CaptureProcessManager.h"
#include "capture/HeightStep.h"
#include "capture/HelpMessageTypes.h"
#include "capture/WiringCheck.h"
#include "imaging/ARCapturer.h"
#include "platform/input/Input.h"
#include "platform/math/Bounds.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/HelpMessage.h"
#include "ui/SymbolsCatalog.h"

namespace orrin {

using platform::Pose;
using platform::SceneObject;
using platform::Transform;
using platform::Vec3;

namespace {

bool IsFiniteVec(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsKnownType(std::string_view type) {
    return type == WallItem::DOOR_TYPE || type == WallItem::DOUBLE_DOOR_TYPE ||
           type == WallItem::WINDOW_TYPE || type == WallItem::OUTLET_TYPE ||
           type == WallItem::HEATER_TYPE;
}

const CatalogItem* FindEntry(const CatalogItems& catalog, std::string_view subtype, bool imperial) {
    for (const CatalogItem& entry : catalog.ListCatalogItems) {
        if (catalog.IsOffered(entry, imperial) && entry.Type == subtype) {
            return &entry;
        }
    }
    return nullptr;
}

const CatalogItem* FirstEntry(const CatalogItems& catalog, bool imperial) {
    for (const CatalogItem& entry : catalog.ListCatalogItems) {
        if (catalog.IsOffered(entry, imperial)) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

void ProcessWindoorsManager::Awake() {
    TandorComponent::Awake();
    unwired_ = !WiringCheck("ProcessWindoorsManager")
                    .Require(ArManager, "ArManager")
                    .Require(CaptureProcessManager, "CaptureProcessManager")
                    .Require(SymbolsCatalog, "SymbolsCatalog")
                    .Require(ARCapturer, "ARCapturer")
                    .Require(CrossAim, "CrossAim")
                    .Require(OverlayDrawButton, "OverlayDrawButton")
                    .Require(DetectButton, "DetectButton")
                    .Require(OpenCatalogButton, "OpenCatalogButton")
                    .Require(DeleteCatalogButton, "DeleteCatalogButton")
                    .Require(InsertObjectButtons, "InsertObjectButtons")
                    .Require(DisableAiButton, "DisableAiButton")
                    .Require(EnableDrawModeMessage, "EnableDrawModeMessage")
                    .Require(HelpMessage, "HelpMessage")
                    .Require(FirstUsePopup, "FirstUsePopup")
                    .Report(player());
}

// Without the host's recogniser the step is passed through: the capture goes from the height
// straight to its end, as it always has there.
bool ProcessWindoorsManager::IsRunning() const {
    return !unwired_ && GetArConfig().IsWindoorsEnabled;
}

void ProcessWindoorsManager::Enable() {
    gameObject().SetActive(true);  // the first time, this wakes the step
    if (!IsRunning() || isSubscribed_) {
        return;
    }
    contextListener_ =
        ArManager->OnContextAwarenessChanged.AddListener([ref = platform::Ref(this)](auto&) {
            if (ref) {
                ref->OnContextAwarenessChanged();
            }
        });
    isSubscribed_ = true;
}

void ProcessWindoorsManager::Disable() {
    gameObject().SetActive(false);
    if (isSubscribed_ && ArManager) {
        ArManager->OnContextAwarenessChanged.RemoveListener(contextListener_);
    }
    isSubscribed_ = false;
    if (unwired_) {
        return;
    }
    // Leaving the step drops what only makes sense inside it: a request still waiting (its late
    // answer is refused), a drawing between its corners and the open catalogue.
    if (isAlreadyDetecting) {
        OnWindoorDetectionFinished(false);
    }
    CancelDrawing();
    HideCatalog();
    isCatalogOpen = false;
    currentWallItem.reset();
    currentOpenedWallObject = nullptr;
}

// Runs once in the life of the step's object: leaving by undo and coming back does not repeat
// the introduction.
void ProcessWindoorsManager::Start() {
    if (!IsRunning()) {
        return;
    }
    const int shown = PrefsHelper::Of(player()).ReadInt(PrefsHelper::PREFS_HAS_SHOWN_WINDOORS);
    if (shown > 0 || GetAiConfig().IsLidarPrototypeEnabled) {
        ShowHelp("ar_instructions_detection");
        ShowUiElements();
        isInit = true;
        return;
    }
    if (GetArConfig().IsUsingNativeAnimations) {
        nativeInterface->ToggleHelpMessage(ToString(HelpMessageTypes::WINDOORS), true);
    } else {
        platform::CanvasGroup& popup = *FirstUsePopup;
        platform::Tweens::Kill(popup);
        popup.SetInteractable(true);
        AnimationUtils::FadeIn(popup);
    }
    SetActive(OverlayDrawButton, false);
    SetActive(DetectButton, false);
}

void ProcessWindoorsManager::HideFirstUsePopup() {
    if (!IsRunning() || isInit) {
        return;
    }
    isInit = true;
    if (GetArConfig().IsUsingNativeAnimations) {
        nativeInterface->ToggleHelpMessage(ToString(HelpMessageTypes::WINDOORS), false);
    } else if (FirstUsePopup->gameObject().activeSelf()) {
        platform::CanvasGroup& popup = *FirstUsePopup;
        popup.SetInteractable(false);
        platform::Tweens::Kill(popup);
        AnimationUtils::FadeOut(popup, true);
    }
    ShowUiElements();
    ShowHelp("ar_instructions_detection");
    PrefsHelper::Of(player()).WriteInt(PrefsHelper::PREFS_HAS_SHOWN_WINDOORS, 1);
}

void ProcessWindoorsManager::Update() {
    if (!IsRunning() || !isInit) {
        return;
    }
    EndRequestWhoseFrameWasLost();
    platform::RaycastHit hit;
    const bool isPointing =
        platform::Physics::Raycast(ArManager->GetCameraRay(), POINTING_DISTANCE,
                                   platform::Layers::Mask(CaptureLayers::kDetectedObject), hit);
    if (isPointing && hit.collider != nullptr) {
        if (auto* actor = hit.collider->gameObject().GetComponentInParent<DetectedObjectActor>()) {
            pointedWallItem = actor->AttachedWallItem;
            if (pointedWallItem) {
                OnPointingAtWallItem(pointedWallItem);
            }
        }
    } else {
        SetActive(OpenCatalogButton, false);
        SetActive(DeleteCatalogButton, false);
    }
    if (isCatalogOpen && !SymbolsCatalog->IsShowing()) {
        CloseCatalog();
    }
    if (!isPointing && !isCatalogOpen && currentWallItem) {
        currentWallItem.reset();
    }
    // While a request runs the cross may show the wait, and after a find the celebration: it
    // stays for both.
    if (!isAlreadyDetecting && CrossAim->CanBeHidden()) {
        CrossAim->gameObject().SetActive(!isPointing);
    }
    const AiConfig& ai = GetAiConfig();
    if (ai.IsContextAwarenessEnabled && !isAiDisabledByUser) {
        CrossAim->SetContextAwarenessType(isInCornerMode ? ContextAwarenessType::None
                                                         : ArManager->ContextAwarenessType);
    }
    if (isCatalogOpen) {
        timeEllapsedAfterCatalogOpen += player().deltaTime();
        DetectedObjectActor* opened = currentOpenedWallObject.get();
        if (timeEllapsedAfterCatalogOpen > CATALOG_VISIBILITY_DELAY && opened != nullptr &&
            SymbolsCatalog->IsShowing() && !opened->IsVisible()) {
            SymbolsCatalog->Hide();
        }
    }
    CheckForLongPress();
}

void ProcessWindoorsManager::OnPointingAtWallItem(const std::shared_ptr<WallItem>& wallItem) {
    SetActive(DeleteCatalogButton, true);
    if (isCatalogOpen) {
        return;
    }
    currentWallItem = wallItem;
    if (!wallItem->HasBeenConfirmed()) {
        OnOpenCatalogClick();
        return;
    }
    if (OpenCatalogButton->activeSelf()) {
        return;
    }
    SceneObjectUtils::FadeInIfCanvas(*OpenCatalogButton);
    SceneObjectUtils::FadeInIfCanvas(*DeleteCatalogButton);
}

void ProcessWindoorsManager::ShowUiElements() {
    SceneObjectUtils::FadeInIfCanvas(*OverlayDrawButton);
    SceneObjectUtils::FadeInIfCanvas(*DetectButton);
    if (currentWallItem) {
        SceneObjectUtils::FadeInIfCanvas(*OpenCatalogButton);
        SceneObjectUtils::FadeInIfCanvas(*DeleteCatalogButton);
    }
    HideCatalog();
    const bool canInsert = GetArConfig().CanInsertAnnotatedObjects;
    Log(std::string("Can show annotated: ") + (canInsert ? "True" : "False"));
    InsertObjectButtons->SetActive(canInsert);
    DisableAiButton->SetActive(canInsert);
    if (SceneObject* photo = TakePhotoButton.get()) {
        SceneObjectUtils::FadeInIfCanvas(*photo);
    }
}

void ProcessWindoorsManager::HideUiElements() {
    SceneObjectUtils::FadeOutIfCanvas(*OverlayDrawButton);
    SceneObjectUtils::FadeOutIfCanvas(*DetectButton);
    SceneObjectUtils::FadeOutIfCanvas(*OpenCatalogButton);
    SceneObjectUtils::FadeOutIfCanvas(*DeleteCatalogButton);
    if (SceneObject* photo = TakePhotoButton.get()) {
        SceneObjectUtils::FadeOutIfCanvas(*photo);
    }
}

void ProcessWindoorsManager::HideCatalog() {
    if (!unwired_ && SymbolsCatalog->IsShowing()) {
        SymbolsCatalog->Hide();
    }
}

// ---------------------------------------------------------------------------------------------
// Detection

void ProcessWindoorsManager::OnContextAwarenessChanged() {
    const AiConfig& ai = GetAiConfig();
    if (!IsRunning() || !ai.IsContextAwarenessEnabled || !isInit || isAiDisabledByUser) {
        return;
    }
    const ContextAwarenessType type = ArManager->ContextAwarenessType;
    if (type == ContextAwarenessType::Windoors || type == ContextAwarenessType::Outlet ||
        type == ContextAwarenessType::Heater) {
        if (isCatalogOpen || isAlreadyDetecting || isInCornerMode) {
            return;
        }
        caTimeSpentOnWindoor += static_cast<float>(ai.LiveTrackingFps);
        if (caTimeSpentOnWindoor < static_cast<float>(ai.TimeToAutoAddWindoors)) {
            return;
        }
        OnCaWindoorDetected();
    }
    caTimeSpentOnWindoor = 0.0f;
}

void ProcessWindoorsManager::OnCaWindoorDetected() {
    if (isAlreadyDetecting || isInCornerMode || !isInit || isAiDisabledByUser || currentWallItem) {
        return;
    }
    if (IsAimOnAnItem()) {
        return;
    }
    VibrationHelper::Vibrate();
    OnDetectClick();
}

bool ProcessWindoorsManager::IsAimOnAnItem() const {
    platform::RaycastHit hit;
    return platform::Physics::Raycast(ArManager->GetCameraRay(), AUTO_DETECTION_DISTANCE,
                                      platform::Layers::Mask(CaptureLayers::kDetectedObject), hit);
}

void ProcessWindoorsManager::OnDetectClick() {
    if (!IsRunning() || !isInit || !gameObject().activeInHierarchy()) {
        return;
    }
    if (isAlreadyDetecting || !CrossAim->gameObject().activeSelf()) {
        return;
    }
    // The cross stays on screen over a new find while it celebrates; a press then would mark the
    // item a second time.
    if (IsAimOnAnItem()) {
        return;
    }
    const std::optional<orrin::ArManager::HeightPlaneHit> hit =
        ArManager->GetCameraHitOnHeightPlanes(false, false);
    if (!hit || hit->Item2 == nullptr) {
        return;
    }
    WallActor* wall = hit->Item2->GetComponentInParent<WallActor>();
    if (wall == nullptr) {
        return;
    }
    VibrationHelper::Vibrate();
    isAlreadyDetecting = true;
    currentlyDetectingPose = hit->Item1;
    currentWall = wall;
    if (SceneObject* leftover = currentLoadingObject.get()) {
        leftover->Destroy();
    }
    currentLoadingObject = nullptr;
    // The wall under detection goes on a layer of its own until the answer arrives.
    previousWallLayer_ = wall->gameObject().layer();
    wall->gameObject().SetLayer(CaptureLayers::kWallUnderDetection);
    if (GetAiConfig().IsContextAwarenessEnabled) {
        CrossAim->HasStartedWindoorsDetection();
    } else {
        SceneObject& marker =
            gameObject().scene().CreateObject("DetectLoadingAnimation", wall->transform().parent());
        marker.transform().SetPositionAndRotation(hit->Item1.position,
                                                  wall->transform().rotation());
        currentLoadingObject = &marker;
    }
    failedFramesAtRequest_ = ImageHandOff::FailedWrites(ImageHandOff::Kind::ArTexture);
    ARCapturer->StartFrameCapture(ARCapturer::HitResult(hit->Item1, hit->Item2));
}

bool ProcessWindoorsManager::CheckDetectionAnswer(const ArDetectionWindowMessage& message,
                                                  std::string& why) const {
    if (!IsFiniteVec(message.GetTopVector()) ||
        !IsFiniteVec({message.BottomX, message.BottomY, message.BottomZ})) {
        why = "its corners are not numbers";
        return false;
    }
    if (!IsKnownType(message.ObjectType)) {
        why = "its type is unknown";
        return false;
    }
    if (message.WallItemId) {
        if (message.WallItemId->empty()) {
            why = "its WallItemId is empty";
            return false;
        }
        if (HasItemWithGuid(*message.WallItemId)) {
            why = "its WallItemId is already an item's";
            return false;
        }
    }
    if (ListDetectedObjectActors.size() >= MAX_WALL_ITEMS) {
        why = "the room has the most wall items it can hold";
        return false;
    }
    return true;
}

void ProcessWindoorsManager::OnWindoorMessage(const ArDetectionWindowMessage& message,
                                              const Transform* primaryPlane,
                                              const Transform* captureParent) {
    // Without the recogniser no request is ever made, so there is nothing to answer.
    if (!IsRunning()) {
        return;
    }
    if (!gameObject().activeInHierarchy()) {
        player().LogWarning("ProcessWindoorsManager: detection answer ignored: the step is over");
        return;
    }
    if (!isAlreadyDetecting) {
        player().LogWarning(
            "ProcessWindoorsManager: detection answer ignored: no detection is running");
        return;
    }
    if (!currentWall) {
        player().LogWarning(
            "ProcessWindoorsManager: detection answer ignored: its wall no longer exists");
        // No answer can place anything on it now: the request is over.
        OnWindoorDetectionFinished(false);
        return;
    }
    if (!message.HasDetectedSomething) {
        OnWindoorDetectionFinished(false);
        OnDetectionFailed();
        return;
    }
    std::string why;
    if (!CheckDetectionAnswer(message, why)) {
        // The answer came, so the request is over; nothing of it is kept.
        player().LogError("ProcessWindoorsManager: detection answer refused: " + why);
        OnWindoorDetectionFinished(false);
        return;
    }
    OnObjectDetected(message, primaryPlane, captureParent);
    listAiFailedShots.clear();
}

void ProcessWindoorsManager::OnObjectDetected(const ArDetectionWindowMessage& message,
                                              const Transform* primaryPlane,
                                              const Transform* captureParent) {
    Log("Detected with " + message.ObjectType + "/" + message.SubType);
    const Vec3 top = message.GetTopVector();
    const Vec3 bottom = message.GetBottomVector(primaryPlane);
    std::shared_ptr<WallItem> item =
        AddNewWindoor(top, bottom, message.ObjectType, false, message.SubType);
    if (message.WallItemId) {
        item->SetGuid(*message.WallItemId);
    }
    const Transform& parent = captureParent != nullptr ? *captureParent : gameObject().transform();
    if (AddDetectedObjectAtPosition(item->StartCorner, item->EndCorner, parent, item) != nullptr) {
        currentWallItem = item;
        OnWindoorDetectionFinished(true);
    } else {
        OnWindoorDetectionFinished(false);
        OnDetectionFailed();
    }
}

std::shared_ptr<WallItem> ProcessWindoorsManager::AddNewWindoor(
    Vec3 topCorner, Vec3 bottomCorner, std::string_view type, bool isManuallyMade,
    const std::optional<std::string>& subType) {
    auto item = std::make_shared<WallItem>(topCorner, bottomCorner, type, isManuallyMade);
    const CatalogItems& catalog = GetCatalogFromWallItem(*item);
    const bool imperial = GetArConfig().IsUsingImperialMetrics;
    if (subType && FindEntry(catalog, *subType, imperial) != nullptr) {
        item->Subtype = *subType;
    } else if (auto cached = mapCacheWallItemTypeAndSubtype.find(item->Type);
               cached != mapCacheWallItemTypeAndSubtype.end()) {
        item->Subtype = cached->second;
    } else if (const CatalogItem* first = FirstEntry(catalog, imperial)) {
        item->Subtype = first->Type;
    }
    // An empty category leaves the item without a symbol until the user picks one.
    return item;
}

DetectedObjectActor* ProcessWindoorsManager::AddDetectedObjectAtPosition(
    Vec3 topCorner, Vec3 bottomCorner, const Transform& worldTransform,
    const std::shared_ptr<WallItem>& item) {
    WallActor* wall = currentWall.get();
    if (wall == nullptr || !ArManager->ArObjectFactory) {
        return nullptr;
    }
    DetectedObjectActor* actor = ArManager->ArObjectFactory->InstantiateDetectedObjectWall(
        const_cast<Transform&>(worldTransform));
    if (actor == nullptr) {
        return nullptr;
    }
    SceneObject& object = actor->gameObject();
    object.transform().SetPositionAndRotation((topCorner + bottomCorner) * 0.5f,
                                              platform::Quat::identity());
    object.SetName("Detected object");
    actor->SetStartPoint(wall->gameObject(), topCorner);
    actor->UpdateEndPoint(wall->gameObject(), bottomCorner);
    actor->AttachedWallItem = item;
    actor->OnObjectPlaced();
    object.transform().SetParent(&wall->transform(), true);
    if (!CheckForDetectedObjectBoundaries(*actor, wall->gameObject())) {
        player().LogError("Object was detected out of bounds");
        object.Destroy();
        return nullptr;
    }
    actor->UpdateObjectIcon(GetCatalogFromWallItem(*item), false);
    ListDetectedObjectActors.emplace_back(actor);
    SendDetectionEvent(item->Type);
    return actor;
}

void ProcessWindoorsManager::SendDetectionEvent(ItemType type) {
    switch (type) {
        case ItemType::Window:
            SendEvent("OrrinCapture::DetectedWindow");
            break;
        case ItemType::Door:
            SendEvent("OrrinCapture::DetectedDoor");
            break;
        default:
            SendEvent("OrrinCapture::DetectedObject");
            break;
    }
}

bool ProcessWindoorsManager::CheckForDetectedObjectBoundaries(const DetectedObjectActor& actor,
                                                              const SceneObject& parentWall) const {
    const platform::Renderer* wallRenderer = parentWall.GetComponent<platform::Renderer>();
    const platform::Renderer* cube = actor.CubeRenderer.get();
    if (wallRenderer == nullptr || cube == nullptr) {
        return false;
    }
    const platform::Bounds parent = wallRenderer->bounds();
    const platform::Bounds own = cube->bounds();
    return IsObjectBoundsInParentBounds(parent.center.x, parent.extents.x, own.center.x,
                                        own.extents.x);
}

bool ProcessWindoorsManager::IsObjectBoundsInParentBounds(float parentCentre, float parentExtent,
                                                          float actorCentre, float actorExtent) {
    const float parentLow = parentCentre - parentExtent - BOUNDS_MARGIN;
    const float parentHigh = parentCentre + parentExtent + BOUNDS_MARGIN;
    const float low = actorCentre - actorExtent;
    const float high = actorCentre + actorExtent;
    return low > parentLow && low < parentHigh && high < parentHigh && high > parentLow;
}

void ProcessWindoorsManager::OnWindoorDetectionFinished(bool success) {
    if (GetAiConfig().IsContextAwarenessEnabled) {
        CrossAim->HasFinishedWindoorsDetection(success);
    }
    if (SceneObject* marker = currentLoadingObject.get()) {
        marker->Destroy();
    }
    currentLoadingObject = nullptr;
    if (WallActor* wall = currentWall.get()) {
        wall->gameObject().SetLayer(previousWallLayer_);
    }
    isAlreadyDetecting = false;
    if (success) {
        OnOpenCatalogClick();
    }
}

// A frame the host never received has no answer coming: waiting for one would hold the step
// (and its undo) for ever.
void ProcessWindoorsManager::EndRequestWhoseFrameWasLost() {
    if (!isAlreadyDetecting ||
        ImageHandOff::FailedWrites(ImageHandOff::Kind::ArTexture) == failedFramesAtRequest_) {
        return;
    }
    Log("The detection frame did not reach the host: the request ends");
    OnWindoorDetectionFinished(false);
}

void ProcessWindoorsManager::OnDetectionFailed() {
    const Pose pose = currentlyDetectingPose;
    if (listAiFailedShots.empty()) {
        listAiFailedShots.push_back(pose);
        ShowHelp("ar_instructions_detection_in_picture");
        return;
    }
    if (Vec3::Distance(pose.position, listAiFailedShots.back().position) < FAILED_SHOTS_DISTANCE) {
        listAiFailedShots.push_back(pose);
        if (listAiFailedShots.size() == 2) {
            ShowDrawInstructions();
        }
        return;
    }
    listAiFailedShots.clear();
}

void ProcessWindoorsManager::ShowDrawInstructions() {
    PrefsHelper prefs = PrefsHelper::Of(player());
    if (prefs.ReadInt(PrefsHelper::PREFS_HAS_SHOWN_DRAW_MODE_INSTRUCTIONS) > 0) {
        ShowHelp("ar_instructions_draw_mode");
        return;
    }
    AnimationUtils::FadeIn(*EnableDrawModeMessage);
    prefs.WriteInt(PrefsHelper::PREFS_HAS_SHOWN_DRAW_MODE_INSTRUCTIONS, 1);
}

void ProcessWindoorsManager::OnAcceptEnablingDrawMode() {
    if (unwired_) {
        return;
    }
    AnimationUtils::FadeOut(*EnableDrawModeMessage, true);
}

void ProcessWindoorsManager::OnEnableOrDisableAiClick() {
    isAiDisabledByUser = !isAiDisabledByUser;
}

// ---------------------------------------------------------------------------------------------
// Drawing by hand

void ProcessWindoorsManager::OnSetCornerClick() {
    if (!IsRunning() || !isInit || !gameObject().activeInHierarchy()) {
        return;
    }
    if (isCatalogOpen || currentWallItem) {
        return;
    }
    if (!isInCornerMode) {
        if (ListDetectedObjectActors.size() >= MAX_WALL_ITEMS) {
            player().LogError(
                "ProcessWindoorsManager: drawing refused: the room has the most "
                "wall items it can hold");
            return;
        }
        if (!ArManager->StartSetCornerMode(isInLongPressMode)) {
            return;
        }
        ShowHelp("ar_ai_draw_mode_right_corner");
        SendEvent("OrrinCapture::StartDrawMode");
        caTimeSpentOnWindoor = 0.0f;
    } else {
        DetectedObjectActor* actor = ArManager->EndSetCornerMode();
        if (actor != nullptr) {
            const float low = std::fmin(actor->StartingPoint.y, actor->EndPoint.y);
            const Transform* floor = ArManager->FloorTransform();
            const bool onFloor = floor != nullptr
                                     ? std::fabs(low - floor->position().y) < FLOOR_DOOR_DISTANCE
                                     : low < NO_FLOOR_DOOR_HEIGHT;
            std::string_view type = WallItem::DOOR_TYPE;
            if (!onFloor) {
                type = actor->GetSurfaceArea() < ConfigMaxOutletSurfaceArea ? WallItem::OUTLET_TYPE
                                                                            : WallItem::WINDOW_TYPE;
            }
            Log("Type is " + std::string(type));
            std::shared_ptr<WallItem> item =
                AddNewWindoor(actor->StartingPoint, actor->EndPoint, type, true, std::nullopt);
            actor->AttachedWallItem = item;
            actor->OnObjectPlaced();
            actor->UpdateObjectIcon(GetCatalogFromWallItem(*item), false);
            ListDetectedObjectActors.emplace_back(actor);
            SendEvent("OrrinCapture::EndDrawMode");
            currentWallItem = item;
            OnOpenCatalogClick();
        }
    }
    isInCornerMode = !isInCornerMode;
    VibrationHelper::Vibrate();
}

void ProcessWindoorsManager::UpdateCurrentDetectedActor(DetectedObjectActor& actor) {
    if (!IsRunning()) {
        return;
    }
    const std::optional<orrin::ArManager::HeightPlaneHit> hit =
        ArManager->GetCameraHitOnHeightPlanes(false, isInLongPressMode);
    if (!hit || hit->Item2 == nullptr) {
        return;
    }
    WallActor* wall = hit->Item2->GetComponentInParent<WallActor>();
    actor.UpdateEndPoint(wall != nullptr ? wall->gameObject() : *hit->Item2, hit->Item1.position);
}

void ProcessWindoorsManager::CheckForLongPress() {
    if (isCatalogOpen || currentWallItem || platform::Input::touchCount() == 0) {
        return;
    }
    const platform::Touch touch = platform::Input::GetTouch(0);
    if (touch.phase == platform::TouchPhase::Began) {
        longPressTimeElapsed = 0.0f;
    }
    if (longPressTimeElapsed >= 0.0f) {
        longPressTimeElapsed += player().deltaTime();
        if (longPressTimeElapsed > LONG_PRESS_DURATION) {
            VibrationHelper::Vibrate();
            OnSetCornerClick();
            longPressTimeElapsed = -1.0f;
            isInLongPressMode = true;
        }
    }
    if (touch.phase == platform::TouchPhase::Ended && isInLongPressMode) {
        isInLongPressMode = false;
        if (isInCornerMode) {
            OnSetCornerClick();
        }
    }
}

// A drawing between its corners ends without becoming an item.
void ProcessWindoorsManager::CancelDrawing() {
    if (!isInCornerMode) {
        return;
    }
    isInCornerMode = false;
    isInLongPressMode = false;
    if (!ArManager) {
        return;
    }
    if (DetectedObjectActor* drawn = ArManager->EndSetCornerMode()) {
        drawn->gameObject().Destroy();
    }
    ArManager->CurrentDetectedObjectActor = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The catalogue

void ProcessWindoorsManager::OnOpenCatalogClick() {
    if (!IsRunning() || !currentWallItem) {
        return;
    }
    HideUiElements();
    currentOpenedWallObject = ActorOf(currentWallItem.get());
    SymbolsCatalog->Show(this, currentWallItem.get(), currentOpenedWallObject.get());
    InsertObjectButtons->SetActive(false);
    SetActive(DeleteCatalogButton, true);
    isCatalogOpen = true;
    timeEllapsedAfterCatalogOpen = 0.0f;
}

void ProcessWindoorsManager::CloseCatalog() {
    ShowUiElements();
    nativeInterface->CloseCatalog();
    isCatalogOpen = false;
    currentOpenedWallObject = nullptr;
    timeEllapsedAfterCatalogOpen = 0.0f;
}

// The symbols on offer are the sheet's: what the step types an item with is what the user sees.
const CatalogItems& ProcessWindoorsManager::GetCatalogFromWallItem(const WallItem& wallItem) const {
    return SymbolsCatalog->CatalogOf(wallItem.Type);
}

void ProcessWindoorsManager::OnWallItemCatalogSelection(
    const WallItemCatalogSelection& catalogSelection) {
    if (!IsRunning() || !currentWallItem) {
        return;
    }
    // Deletion takes the item being edited: the aim may have passed over another item since the
    // catalogue opened, and that one is not what the user asked to delete.
    if (catalogSelection.ShouldDeleteObject()) {
        DeleteWallItem(currentWallItem);
        return;
    }
    if (!IsKnownType(catalogSelection.SymbolType)) {
        player().LogError("ProcessWindoorsManager: symbol choice refused: its type is unknown");
        return;
    }
    WallItem probe = *currentWallItem;
    probe.SetTypeFromCatalogSelectionType(catalogSelection);
    if (FindEntry(GetCatalogFromWallItem(probe), *catalogSelection.Subtype,
                  GetArConfig().IsUsingImperialMetrics) == nullptr) {
        player().LogError(
            "ProcessWindoorsManager: symbol choice refused: the symbol is not in its catalogue");
        return;
    }
    WallItem& item = *currentWallItem;
    item.SetTypeFromCatalogSelectionType(catalogSelection);
    item.SetSubtype(catalogSelection.Subtype, true);
    mapCacheWallItemTypeAndSubtype[item.Type] = *item.Subtype;
    if (DetectedObjectActor* actor = ActorOf(&item)) {
        actor->UpdateObjectIcon(GetCatalogFromWallItem(item), true);
    }
}

void ProcessWindoorsManager::DeleteWallItem(const std::shared_ptr<WallItem>& wallItem) {
    for (auto it = ListDetectedObjectActors.begin(); it != ListDetectedObjectActors.end(); ++it) {
        DetectedObjectActor* actor = it->get();
        if (actor != nullptr && actor->AttachedWallItem == wallItem) {
            actor->gameObject().Destroy();
            ListDetectedObjectActors.erase(it);
            break;
        }
    }
    if (pointedWallItem == wallItem) {
        pointedWallItem.reset();
    }
    currentWallItem.reset();
    currentOpenedWallObject = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Undo and the ceiling

bool ProcessWindoorsManager::CanUndo() const {
    return isAlreadyDetecting || isInCornerMode || !ListDetectedObjectActors.empty();
}

void ProcessWindoorsManager::Undo() {
    if (isAlreadyDetecting) {
        return;
    }
    // The drawing in progress is what the user sees change last: it goes, and the finished
    // items stay.
    if (isInCornerMode) {
        CancelDrawing();
        return;
    }
    if (ListDetectedObjectActors.empty()) {
        return;
    }
    DetectedObjectActor* last = ListDetectedObjectActors.back().get();
    if (last != nullptr && isCatalogOpen && currentOpenedWallObject.get() == last) {
        HideCatalog();
    }
    if (last != nullptr) {
        if (last->AttachedWallItem == currentWallItem) {
            currentWallItem.reset();
        }
        if (last->AttachedWallItem == pointedWallItem) {
            pointedWallItem.reset();
        }
        last->gameObject().Destroy();
    }
    ListDetectedObjectActors.pop_back();
}

void ProcessWindoorsManager::OnInsertObjectInSpaceClick(int index) {
    if (!IsRunning() || !isInit || !gameObject().activeInHierarchy()) {
        return;
    }
    Transform* camera = ArManager->GetCurrentCameraTransform();
    if (camera == nullptr) {
        return;
    }
    if (ListInsertedObjectActors.size() >= MAX_WALL_ITEMS) {
        player().LogError(
            "ProcessWindoorsManager: ceiling object refused: the room has the most "
            "objects it can hold");
        return;
    }
    // The room height is measured from the floor; the point has to be on the ceiling in the
    // world, where the corners are, so the floor's own height is added.
    Vec3 p = camera->position();
    p.y = CaptureProcessManager->ProcessSetHeightManager->GetCurrentHeight();
    if (const Transform* floor = ArManager->FloorTransform()) {
        p.y += floor->position().y;
    }
    for (const auto& placed : ListInsertedObjectActors) {
        const DetectedObjectActor* other = placed.get();
        if (other == nullptr) {
            continue;
        }
        const float dx = other->StartingPoint.x - p.x;
        const float dz = other->StartingPoint.z - p.z;
        if (std::sqrt(dx * dx + dz * dz) < CEILING_OBJECT_MIN_DISTANCE) {
            ToastService::Toaster("Capture_CeilingObjectTooClose", true);
            break;
        }
    }
    SceneObject& object = gameObject().scene().CreateObject("Ceiling object", camera->parent());
    auto& actor = object.AddComponent<DetectedObjectActor>();
    actor.InsertAtPosition(p);
    if (actor.AttachedWallItem) {
        actor.AttachedWallItem->Subtype = std::to_string(index);
    }
    ListInsertedObjectActors.emplace_back(&actor);
    Logger::Log("Adding object in space at position " + std::to_string(p.x) + ", " +
                std::to_string(p.y) + ", " + std::to_string(p.z));
}

// ---------------------------------------------------------------------------------------------
// Helpers

void ProcessWindoorsManager::ShowHelp(std::string_view key) {
    StartCoroutine(HelpMessage->Show(GetString(key), HELP_DURATION));
}

void ProcessWindoorsManager::SetActive(const platform::Ref<SceneObject>& object,
                                       bool active) const {
    if (SceneObject* live = object.get()) {
        live->SetActive(active);
    }
}

DetectedObjectActor* ProcessWindoorsManager::ActorOf(const WallItem* item) const {
    for (const auto& ref : ListDetectedObjectActors) {
        DetectedObjectActor* actor = ref.get();
        if (actor != nullptr && actor->AttachedWallItem.get() == item) {
            return actor;
        }
    }
    return nullptr;
}

bool ProcessWindoorsManager::HasItemWithGuid(const std::string& guid) const {
    for (const auto* list : {&ListDetectedObjectActors, &ListInsertedObjectActors}) {
        for (const auto& ref : *list) {
            const DetectedObjectActor* actor = ref.get();
            if (actor != nullptr && actor->AttachedWallItem &&
                actor->AttachedWallItem->Guid() == guid) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace orrin
