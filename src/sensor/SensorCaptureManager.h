#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/ArObjectFactory.h"
#include "bridge/ArCaptureConfig.h"
#include "bridge/INativeInterface.h"
#include "bridge/Singleton.h"
#include "capture/ArCaptureHelper.h"
#include "platform/math/Plane.h"
#include "platform/math/Pose.h"
#include "platform/scene/Ref.h"

namespace orrin::platform {
class Button;
class CanvasGroup;
class JsonDocument;
class RectTransform;
class SceneObject;
class Text;
class Transform;
}  // namespace orrin::platform

namespace orrin {

class AddDoorButton;
class CornerActor;
class SensorCameraCapturer;
class SensorCaptureCamera;
class WallActor;
struct SensorCameraPositionMessage;
struct SensorCornerAddedMessage;
struct SensorListCornersMessage;
struct SensorConfigMessage;

// The sensor capture's controller: the host streams the pose of a camera it tracks itself; the
// controller turns a virtual camera over the live picture, aims at the floor through the screen
// centre, places the corners the host (or the aim) gives, draws the walls between them and hands
// the corners back to the host as a room. The host validates each corner with a status that
// becomes an undo or a help toast.
class SensorCaptureManager : public Veranto::Tools::Singleton<SensorCaptureManager> {
public:
    // The done button is offered once more than this many corners are placed.
    static constexpr int CORNERS_TO_ENABLE_DONE_BUTTON = 3;
    // Assistance (help toasts) while fewer sensor captures than this were started on the device.
    static constexpr int CAPTURES_WITH_ASSISTANCE = 4;
    // The camera never goes below this height, metres.
    static constexpr float MIN_CAMERA_HEIGHT = 1.6f;
    // The warning toasts' gate, seconds: none this soon after the start, none this soon after
    // the last one shown.
    static constexpr double WARNING_DELAY_AFTER_START = 2.5;
    static constexpr double WARNING_DELAY_AFTER_LAST = 5.0;
    // Limits on what a host may send. A room has a few dozen corners; a list of corrections
    // longer than this is no room's, and the whole list is refused. Positions are metres from
    // the origin, angles degrees: beyond these the camera math loses every digit.
    static constexpr size_t MAX_LISTED_CORNERS = 1000;
    static constexpr float MAX_POSITION = 10000.0f;
    static constexpr float MAX_ANGLE = 36000.0f;
    // Add presses whose status the host still owes; a host that never answers drops the oldest.
    static constexpr size_t MAX_PENDING_PRESSES = 64;

    // The statuses of a type 7.
    static constexpr int STATUS_UNDO = 2;
    static constexpr int STATUS_CLOSE_BEFORE_START_DOOR = 3;
    static constexpr int STATUS_START_AFTER_CLOSE_DOOR = 4;
    static constexpr int STATUS_DOOR_TOO_NARROW = 5;
    static constexpr int STATUS_DUPLICATE = 6;
    static constexpr int STATUS_PROBABLE_DUPLICATE = 7;
    static constexpr int STATUS_SECOND_CORNER_HELP = 8;

    // Set with the scene.
    platform::Ref<SensorCaptureCamera> MainCamera;
    platform::Ref<SensorCaptureCamera> PreviewCamera;
    platform::Ref<platform::SceneObject> SceneContainer;
    platform::Ref<platform::SceneObject> CameraTransform;
    platform::Ref<platform::Button> UndoButton;
    platform::Ref<platform::RectTransform> CameraPreviewBackground;
    platform::Ref<platform::CanvasGroup> DoneButton;
    platform::Ref<platform::Button> AddCornerButton;
    platform::Ref<orrin::AddDoorButton> AddDoorButton;
    platform::Ref<platform::Text> DebugLabel;
    // Optional: the frame sender, whose interval the controller sets from its configuration.
    platform::Ref<SensorCameraCapturer> CameraCapturer;
    std::string CornerTemplate = "Corner";
    std::string WallTemplate = "Wall";

    // The configuration in force: the scene's ConfigManager's, taken when created.
    std::shared_ptr<ArCaptureConfig> CaptureConfig;
    std::shared_ptr<INativeInterface> NativeInterface;

    // --- Host entries ---
    void OnTranslationsReady(std::string_view json);
    // The sensor dispatcher over an already parsed host text. False when the text, or the record
    // its type names, could not be read or holds what no camera or room can be (one error line,
    // nothing acted on).
    bool OnNativeMessageReceived(const platform::JsonDocument& document);
    bool OnCameraPositionMessage(const SensorCameraPositionMessage& message);
    bool OnCornerAddedMessage(const SensorCornerAddedMessage& message);
    bool OnListCornersMessage(const SensorListCornersMessage& message);
    bool OnSensorConfigMessage(const SensorConfigMessage& message);

    // --- Controls ---
    void OnAddCornerClick(bool isDoor);
    void OnUndoCornerClick();
    void OnDoneClick();
    void OnExitClick();
    int GetCornersCount() const { return static_cast<int>(listCorners.size()); }
    void SetCanUndoState(bool canUndo);
    void ResetPlane();

    // --- Debug controls ---
    void OnCornersUpdateClick();
    void OnDecreaseFovClick();
    void OnIncreaseFovClick();
    void OnDebugChangeCameraFovClick();
    void OnDebugChangeResolutionClick();

    // The corner placed, or nullptr when none was (it closed the room, or no template).
    CornerActor* AddCornerAtPosition(platform::Vec3 position, bool isDoor);
    platform::Transform& GetParentTransform() const;

    // While false, lists of corrected corners (type 8) are not even read.
    bool isCornerUpdateEnabled = true;

    // What the capture holds, for inspection.
    const CornerList& corners() const { return listCorners; }
    const WallList& walls() const { return listWallActors; }
    bool isArPlaneInit() const { return isArPlaneInit_; }
    bool isFinishing() const { return isFinishing_; }
    bool hasAssistance() const { return hasAssistance_; }
    bool hasCameraSetUp() const { return hasCameraSetUp_; }

protected:
    // Replaces the singleton's registration: the sensor controller is found by lookup.
    void Awake() override;
    void Update() override;

private:
    bool CheckWiring();
    void ExposeOperations();
    void ShowWarningMessage(const std::string& message);
    void ShowHelpToast(const std::string& message);
    void InitFloorPlane();
    // Where the screen-centre ray meets the floor in front of the camera; none before the floor
    // exists or when the ray misses it.
    std::optional<platform::Vec3> CenterHitOnFloor() const;
    void UpdateAim(platform::Vec3 hit);
    void UpdateDoorButton(bool isEndOfDoor);
    void HandleCornerStatus(int status);
    static bool IsUndoStatus(int status);
    bool IsLastCornerStartOfDoor() const;
    CornerActor* LastCorner() const;
    platform::Pose MainCameraPose() const;
    void WriteCameraLabel();

    ArCaptureHelper arCaptureHelper;
    platform::Ref<CornerActor> aimCorner;
    platform::Ref<WallActor> aimWall;
    platform::Plane arPlane;
    CornerList listCorners;
    WallList listWallActors;
    std::vector<CornerShapePoint> cornerShape_;
    // The corner of each add press not answered yet, oldest first: none when the press placed
    // none, or once it was undone.
    std::deque<platform::Ref<CornerActor>> pendingPresses_;
    bool isArPlaneInit_ = false;
    bool isCloseTheLoopMessageVisible = false;
    bool isFinishing_ = false;
    bool hasAssistance_ = false;
    bool hasCameraSetUp_ = false;
    bool hasCameraPose_ = false;
    bool isWired_ = false;
    double lastMessageUpdateTime = 0.0;
    double startOfInitProcess = 0.0;
    // The debug label's text, written in place: a pose arrives every frame.
    std::string labelText_;
};

}  // namespace orrin
