#include "scenes/SensorCaptureSceneLayout.h"

#include <functional>
#include <memory>
#include <string>

#include "ar/ArSceneObjects.h"
#include "ar/DeviceCameraManager.h"
#include "bridge/ConfigManager.h"
#include "bridge/SensorCaptureScene.h"
#include "bridge/TranslationService.h"
#include "imaging/CameraPreview.h"
#include "platform/math/Vec2.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ArNativeMessageReceiver.h"
#include "scenes/CornerTemplate.h"
#include "scenes/DebugConsoleLayout.h"
#include "scenes/ExitControlsLayout.h"
#include "scenes/SceneBasics.h"
#include "scenes/TranslationKeyLists.h"
#include "scenes/WallTemplate.h"
#include "sensor/SensorCameraCapturer.h"
#include "sensor/SensorCaptureCamera.h"
#include "sensor/SensorCaptureManager.h"
#include "ui/AddDoorButton.h"
#include "ui/ExitDialog.h"

namespace orrin {

using platform::Scene;
using platform::SceneObject;
using platform::Vec2;

namespace {

SceneObject& SensorUiObject(Scene& scene, const char* name, SceneObject& parent, Vec2 anchor,
                            Vec2 size) {
    SceneObject& object = SceneBasics::AddUiObject(scene, name, parent);
    SceneBasics::Place(object, anchor, size);
    return object;
}

// A press reaches the controller only while it exists.
void OnSensorPress(platform::Button& button, SensorCaptureManager& manager,
                   std::function<void(SensorCaptureManager&)> action) {
    button.onClick.AddListener(
        [ref = platform::Ref<SensorCaptureManager>(&manager), action = std::move(action)] {
            if (SensorCaptureManager* live = ref.get()) {
                action(*live);
            }
        });
}

constexpr float kSensorLabelFontSize = 34.0f;

}  // namespace

// Objects wake in the order they are made here, once the whole scene exists: the configuration
// and the translation service before the controller, which asks the host for the texts when it
// wakes, and the cameras before the controller, which sets up their lenses.
void SensorCaptureSceneLayout::Build(Scene& scene) {
    scene.CreateObject("SensorCaptureScene").AddComponent<SensorCaptureScene>();
    SceneBasics::AddEventManager(scene);
    SceneBasics::AddOnScreenLog(scene);
    auto& translations =
        scene.CreateObject("TranslationService").AddComponent<Veranto::Tools::TranslationService>();
    translations.TranslationStrings =
        std::make_shared<TranslationStrings>(TranslationKeyLists::SensorCapture());
    // The configuration asset, which the actors read too.
    scene.CreateObject("ConfigManager").AddComponent<ConfigManager>();
    SceneObject& canvas = SceneBasics::AddCanvas(scene);
    auto& receiver =
        scene.CreateObject("ArNativeMessageReceiver").AddComponent<ArNativeMessageReceiver>();

    auto& manager = scene.CreateObject("SensorCaptureManager").AddComponent<SensorCaptureManager>();
    receiver.SensorCaptureManager = &manager;
    manager.CornerTemplate = std::string(CornerTemplate::kName);
    manager.WallTemplate = std::string(WallTemplate::kName);
    manager.SceneContainer = &scene.CreateObject("SceneContainer");

    BuildCameras(scene, manager);
    BuildCameraPreview(scene, canvas, manager);
    BuildCaptureButtons(scene, canvas, manager);
    BuildDoorButton(scene, canvas, manager);
    SceneObject& label =
        SensorUiObject(scene, "DebugLabel", canvas, {0.5f, 0.95f}, {900.0f, 48.0f});
    manager.DebugLabel = &label.AddComponent<platform::Text>();
    manager.DebugLabel->SetFontSize(24.0f);
    // A read-out for the module's developers only.
    label.SetActive(platform::Player::Current().settings().developmentBuild);
    BuildDebugPanel(scene, canvas, manager);
    DebugConsoleLayout::Build(scene, canvas);
    BuildExitControls(scene, canvas, manager);
}

void SensorCaptureSceneLayout::BuildCameras(Scene& scene, SensorCaptureManager& manager) {
    SceneObject& cameraTransform = scene.CreateObject("CameraTransform");
    manager.CameraTransform = &cameraTransform;
    SceneObject& main = scene.CreateObject("MainCamera", &cameraTransform.transform());
    main.SetTag("MainCamera");
    main.AddComponent<platform::Camera>();
    manager.MainCamera = &main.AddComponent<SensorCaptureCamera>();
    // Frames the preview with the same lens; the overlay is the main camera's to draw.
    SceneObject& preview = scene.CreateObject("PreviewCamera", &cameraTransform.transform());
    preview.AddComponent<platform::Camera>().SetCullingMask(0u);
    manager.PreviewCamera = &preview.AddComponent<SensorCaptureCamera>();
}

void SensorCaptureSceneLayout::BuildCameraPreview(Scene& scene, SceneObject& canvas,
                                                  SensorCaptureManager& manager) {
    ar::DeviceCameraManager& devices = ar::ArSceneObjects::AddToSensorCapture(scene);
    SceneObject& background = SceneBasics::AddUiObject(scene, "CameraPreviewBackground", canvas);
    auto& rect = *background.GetComponent<platform::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    manager.CameraPreviewBackground = &rect;
    auto& image = background.AddComponent<platform::RawImage>();
    auto& preview = background.AddComponent<CameraPreview>();
    preview.CameraImage = &image;
    preview.DeviceCameras = &devices;
    auto& capturer =
        scene.CreateObject("SensorCameraCapturer").AddComponent<SensorCameraCapturer>();
    capturer.CameraImage = &image;
    manager.CameraCapturer = &capturer;
    // Drawn first: the toast service was made with the canvas, so it goes on top again.
    if (platform::Transform* toasts = canvas.transform().Find("ToastService")) {
        toasts->SetAsLastSibling();
    }
}

// Along the bottom edge: undo, add corner, done; the door button on the left.
void SensorCaptureSceneLayout::BuildCaptureButtons(Scene& scene, SceneObject& canvas,
                                                   SensorCaptureManager& manager) {
    SceneObject& add =
        SensorUiObject(scene, "AddCornerButton", canvas, {0.5f, 0.1f}, {180.0f, 180.0f});
    add.AddComponent<platform::Image>().SetSprite("AddCorner");
    manager.AddCornerButton = &add.AddComponent<platform::Button>();
    OnSensorPress(*manager.AddCornerButton, manager,
                  [](SensorCaptureManager& live) { live.OnAddCornerClick(false); });

    SceneObject& undo = SensorUiObject(scene, "UndoButton", canvas, {0.1f, 0.9f}, {110.0f, 110.0f});
    undo.AddComponent<platform::Image>().SetSprite("UndoIcon");
    manager.UndoButton = &undo.AddComponent<platform::Button>();
    OnSensorPress(*manager.UndoButton, manager,
                  [](SensorCaptureManager& live) { live.OnUndoCornerClick(); });

    SceneObject& done = SensorUiObject(scene, "DoneButton", canvas, {0.8f, 0.1f}, {140.0f, 140.0f});
    done.AddComponent<platform::Image>().SetSprite("CloseRoom");
    manager.DoneButton = &done.AddComponent<platform::CanvasGroup>();
    OnSensorPress(done.AddComponent<platform::Button>(), manager,
                  [](SensorCaptureManager& live) { live.OnDoneClick(); });
}

void SensorCaptureSceneLayout::BuildDoorButton(Scene& scene, SceneObject& canvas,
                                               SensorCaptureManager& manager) {
    SceneObject& door =
        SensorUiObject(scene, "AddDoorButton", canvas, {0.2f, 0.1f}, {140.0f, 140.0f});
    OnSensorPress(door.AddComponent<platform::Button>(), manager,
                  [](SensorCaptureManager& live) { live.OnAddCornerClick(true); });
    auto& button = door.AddComponent<AddDoorButton>();
    button.DoorButtonImage =
        &SensorUiObject(scene, "AddDoorButtonImage", door, {0.5f, 0.6f}, {96.0f, 96.0f})
             .AddComponent<platform::Image>();
    auto& label = SensorUiObject(scene, "AddDoorLabel", door, {0.5f, 0.0f}, {240.0f, 48.0f})
                      .AddComponent<platform::Text>();
    label.SetAlignment(platform::TextAlignment::Center);
    label.SetFontSize(kSensorLabelFontSize);
    button.AddDoorLabel = &label;
    button.StartDoorSprite = "DoorStart";
    button.EndDoorSprite = "DoorEnd";
    button.DoorButtonImage->SetSprite(button.StartDoorSprite);
    label.SetText(std::string(AddDoorButton::START_DOOR_KEY));
    manager.AddDoorButton = &button;
}

// Lens and corner-update switches for the module's developers, in development builds only.
void SensorCaptureSceneLayout::BuildDebugPanel(Scene& scene, SceneObject& canvas,
                                               SensorCaptureManager& manager) {
    SceneObject& panel =
        SensorUiObject(scene, "SensorDebugPanel", canvas, {0.93f, 0.5f}, {120.0f, 700.0f});
    struct DebugControl {
        const char* name;
        void (SensorCaptureManager::*action)();
    };
    const DebugControl controls[] = {
        {"DebugCornersUpdateButton", &SensorCaptureManager::OnCornersUpdateClick},
        {"DebugDecreaseFovButton", &SensorCaptureManager::OnDecreaseFovClick},
        {"DebugIncreaseFovButton", &SensorCaptureManager::OnIncreaseFovClick},
        {"DebugCameraFovButton", &SensorCaptureManager::OnDebugChangeCameraFovClick},
        {"DebugResolutionButton", &SensorCaptureManager::OnDebugChangeResolutionClick},
    };
    float y = 0.9f;
    for (const DebugControl& control : controls) {
        SceneObject& button =
            SensorUiObject(scene, control.name, panel, {0.5f, y}, {110.0f, 110.0f});
        button.AddComponent<platform::Image>();
        OnSensorPress(button.AddComponent<platform::Button>(), manager,
                      [action = control.action](SensorCaptureManager& live) { (live.*action)(); });
        y -= 0.2f;
    }
    panel.SetActive(platform::Player::Current().settings().developmentBuild);
}

// The exit control and its confirmation dialog with the darkened background behind it, as in
// the AR capture.
void SensorCaptureSceneLayout::BuildExitControls(Scene& scene, SceneObject& canvas,
                                                 SensorCaptureManager& manager) {
    ExitDialog& dialog = ExitControlsLayout::Build(scene, canvas);
    dialog.SensorCaptureManager = &manager;
    dialog.IsSensorCaptureMode = true;
}

}  // namespace orrin
