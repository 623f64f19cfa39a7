#include "scenes/ArCaptureSceneLayout.h"

#include <memory>

#include "actors/ArObjectFactory.h"
#include "ar/ArPlaneManager.h"
#include "ar/ArSceneObjects.h"
#include "bridge/ArScene.h"
#include "bridge/CaptureLayers.h"
#include "bridge/ConfigManager.h"
#include "bridge/TranslationService.h"
#include "capture/ArManager.h"
#include "capture/CaptureDataContainer.h"
#include "capture/CaptureProcessManager.h"
#include "depth/AiPlaneManager.h"
#include "depth/ProcessLidarCapture.h"
#include "depth/ResearchPlanesDataCollector.h"
#include "imaging/ARCapturer.h"
#include "imaging/ArFeaturePointsVisualizer.h"
#include "imaging/CameraMovementDetector.h"
#include "imaging/DepthImageCollector.h"
#include "platform/math/Vec2.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ArNativeMessageReceiver.h"
#include "scenes/CornerStepLayout.h"
#include "scenes/DebugConsoleLayout.h"
#include "scenes/DepthImageLayout.h"
#include "scenes/DesktopSubstitutesLayout.h"
#include "scenes/ExitControlsLayout.h"
#include "scenes/FeaturePointTemplate.h"
#include "scenes/HeightStepLayout.h"
#include "scenes/InitStepLayout.h"
#include "scenes/LidarStepLayout.h"
#include "scenes/MinimapLayout.h"
#include "scenes/SceneBasics.h"
#include "scenes/SymbolsCatalogLayout.h"
#include "scenes/TranslationKeyLists.h"
#include "scenes/WindoorsStepLayout.h"
#include "steps/ProcessCaptureManager.h"
#include "steps/ProcessInitManager.h"
#include "steps/ProcessSetHeightManager.h"
#include "steps/ProcessWindoorsManager.h"
#include "ui/ExitDialog.h"

namespace orrin {

using platform::Scene;
using platform::SceneObject;

namespace {

SceneObject& UiObject(Scene& scene, const char* name, SceneObject& parent) {
    return SceneBasics::AddUiObject(scene, name, parent);
}

platform::Button& AddButton(Scene& scene, const char* name, SceneObject& parent) {
    return UiObject(scene, name, parent).AddComponent<platform::Button>();
}

void Place(SceneObject& object, platform::Vec2 anchor, platform::Vec2 size) {
    SceneBasics::Place(object, anchor, size);
}

}  // namespace

// Objects wake in the order they are made here, once the whole scene exists: the configuration
// and the translation service come before the controllers that read them when they wake, and
// the state machine before the AR controller, which shares its host interface.
void ArCaptureSceneLayout::Build(Scene& scene) {
    scene.CreateObject("ArScene").AddComponent<ArScene>();
    SceneBasics::AddEventManager(scene);
    SceneBasics::AddOnScreenLog(scene);
    scene.CreateObject("ConfigManager").AddComponent<ConfigManager>();
    auto& translations =
        scene.CreateObject("TranslationService").AddComponent<Veranto::Tools::TranslationService>();
    translations.TranslationStrings =
        std::make_shared<TranslationStrings>(TranslationKeyLists::ArCapture());

    // The AR camera, under the session origin; the AR feed moves it.
    SceneObject& origin = scene.CreateObject("AR Session Origin");
    SceneObject& camera = scene.CreateObject("AR Camera", &origin.transform());
    camera.SetTag("MainCamera");
    const ar::ArCaptureObjects ar = ar::ArSceneObjects::AddToArCapture(scene, origin, camera);
    ar.planeManager->planeLayer = CaptureLayers::kArPlane;
    camera.AddComponent<CameraMovementDetector>();
    auto& featurePoints = origin.AddComponent<ArFeaturePointsVisualizer>();
    featurePoints.CloudPointManager = ar.pointCloudManager;
    featurePoints.PointMarkerTemplate = std::string(FeaturePointTemplate::kName);
    auto& capturer = camera.AddComponent<ARCapturer>();
    capturer.pointCloudManager = ar.pointCloudManager;
    // The copy of the AR camera that the recogniser's answers are read against; it draws
    // nothing of its own.
    auto& cornerCamera =
        scene.CreateObject("CornerDetectionCamera").AddComponent<platform::Camera>();
    cornerCamera.SetEnabled(false);
    capturer.CornerDetectionCamera = &cornerCamera;
    scene.CreateObject("CaptureDataContainer").AddComponent<CaptureDataContainer>().ArCamera =
        &camera;

    SceneObject& canvas = SceneBasics::AddCanvas(scene);
    SceneObject& miniature = UiObject(scene, "TextureMiniature", canvas);
    Place(miniature, {0.85f, 0.8f}, {180.0f, 240.0f});
    capturer.TextureMiniature = &miniature.AddComponent<platform::RawImage>();
    // A check of what the recogniser is sent, for development builds.
    miniature.SetActive(platform::Player::Current().settings().developmentBuild);

    auto& receiver =
        scene.CreateObject("ArNativeMessageReceiver").AddComponent<ArNativeMessageReceiver>();
    auto& process =
        scene.CreateObject("CaptureProcessManager").AddComponent<CaptureProcessManager>();
    auto& aiPlanes = scene.CreateObject("AiPlaneManager").AddComponent<AiPlaneManager>();
    process.AiPlaneManager = &aiPlanes;
    auto& researchPlanes = scene.CreateObject("ResearchPlanesDataCollector")
                               .AddComponent<ResearchPlanesDataCollector>();
    researchPlanes.PlaneManager = ar.planeManager;
    process.ResearchPlanesDataCollector = &researchPlanes;
    process.DepthImageCollector = &DepthImageLayout::Build(scene, canvas, ar);
    const Steps steps = BuildSteps(scene, canvas, process);
    capturer.ProcessInitManager = &steps.init;
    WindoorsStepLayout::WirePhotoCamera(steps.windoors, *ar.cameraManager);
    BuildUndoButton(scene, canvas, process);

    auto& factory = scene.CreateObject("ArObjectFactory").AddComponent<ArObjectFactory>();
    factory.AiPlaneManager = &aiPlanes;
    auto& arManager = scene.CreateObject("ArManager").AddComponent<ArManager>();
    arManager.PlaneManager = ar.planeManager;
    arManager.ARSession = ar.session;
    arManager.ARSessionOrigin = ar.origin;
    arManager.ARReferencePointManager = ar.anchorManager;
    arManager.ARKitCoachingOverlay = ar.coachingOverlay;
    arManager.ArCamera = camera.GetComponent<platform::Camera>();
    arManager.CaptureProcessManager = &process;
    arManager.AiPlaneManager = &aiPlanes;
    arManager.ArObjectFactory = &factory;
    // The recogniser's corners are cast through the capturer's copy of the AR camera.
    arManager.CornerDetectionCamera = capturer.CornerDetectionCamera;
    steps.corners.ARCapturer = &capturer;
    steps.windoors.ARCapturer = &capturer;
    process.ArManager = &arManager;
    receiver.ArManager = &arManager;
    researchPlanes.ArManager = &arManager;
    WireSteps(steps, arManager, process);
    LidarStepLayout::Wire(steps.lidar, aiPlanes, arManager, ar, origin);
    BuildDebugMarkers(scene, arManager);
    // Where the recogniser's last corner is on the screen; shown from its first report.
    SceneObject& cornerAim = UiObject(scene, "DetectedCornerAim", canvas);
    Place(cornerAim, {0.0f, 0.0f}, {60.0f, 60.0f});
    cornerAim.AddComponent<platform::Image>().SetSprite("DetectedCornerAim");
    arManager.DetectedCornerAim = cornerAim.GetComponent<platform::RectTransform>();
    cornerAim.SetActive(false);
    // The plan stays through every step: the corners it draws last the whole capture.
    MinimapLayout::Build(scene, canvas, arManager);
    // Built last so that the sheet lies over the rest of the interface.
    WindoorsStepLayout::WireCatalog(steps.windoors, SymbolsCatalogLayout::Build(scene, canvas));
    DebugConsoleLayout::Build(scene, canvas);
    BuildExitControls(scene, canvas, arManager, process);
    if (platform::Player::Current().settings().desktopSubstitutes) {
        DesktopSubstitutesLayout::Build(scene, camera, arManager);
    }
}

// The step controllers, each on an object of its own that the state machine switches.
ArCaptureSceneLayout::Steps ArCaptureSceneLayout::BuildSteps(Scene& scene, SceneObject& canvas,
                                                             CaptureProcessManager& process) {
    auto& init = scene.CreateObject("ProcessInitManager").AddComponent<ProcessInitManager>();
    InitStepLayout::Build(scene, init, canvas);
    process.ProcessInitManager = &init;
    auto& corners =
        scene.CreateObject("ProcessCaptureManager").AddComponent<ProcessCaptureManager>();
    corners.CaptureProcessManager = &process;  // before its layout, whose close button asks it
    CornerStepLayout::Build(scene, corners, canvas);
    process.ProcessCaptureManager = &corners;
    auto& height =
        scene.CreateObject("ProcessSetHeightManager").AddComponent<ProcessSetHeightManager>();
    height.CaptureProcessManager = &process;
    HeightStepLayout::Build(scene, height, canvas);
    process.ProcessSetHeightManager = &height;
    auto& windoors =
        scene.CreateObject("ProcessWindoorsManager").AddComponent<ProcessWindoorsManager>();
    windoors.CaptureProcessManager = &process;
    WindoorsStepLayout::Build(scene, windoors, canvas);
    process.ProcessWindoorsManager = &windoors;
    auto& lidar = scene.CreateObject("ProcessLidarCapture").AddComponent<ProcessLidarCapture>();
    process.ProcessLidarCapture = &lidar;
    corners.ProcessLidarCapture = &lidar;
    LidarStepLayout::Build(scene, lidar, corners);
    return {init, corners, height, windoors, lidar};
}

// The references that wait for the AR controller and the state machine's undo button.
void ArCaptureSceneLayout::WireSteps(const Steps& steps, ArManager& arManager,
                                     const CaptureProcessManager& process) {
    steps.init.ArManager = &arManager;
    steps.corners.ArManager = &arManager;
    steps.corners.UndoButton = process.UndoButton;
    steps.height.ArManager = &arManager;
    steps.windoors.ArManager = &arManager;
}

// Hidden until the corners begin; its opacity tells whether an undo would do anything.
void ArCaptureSceneLayout::BuildUndoButton(Scene& scene, SceneObject& canvas,
                                           CaptureProcessManager& process) {
    platform::Button& undo = AddButton(scene, "UndoButton", canvas);
    SceneObject& undoObject = undo.gameObject();
    // In the top-left corner, clear of the aim in the middle and the step's buttons below.
    Place(undoObject, {0.1f, 0.93f}, {110.0f, 110.0f});
    process.UndoButton = &undoObject;
    // The background and the label are faded side by side, not one inside the other.
    SceneObject& background = UiObject(scene, "UndoButtonBackground", undoObject);
    Place(background, {0.5f, 0.5f}, {110.0f, 110.0f});
    process.UndoButtonCanvas = &background.AddComponent<platform::CanvasGroup>();
    background.AddComponent<platform::Image>().SetSprite("UndoIcon");
    SceneObject& label = UiObject(scene, "UndoButtonText", undoObject);
    Place(label, {0.5f, -0.3f}, {240.0f, 48.0f});
    process.UndoButtonText = &label.AddComponent<platform::Text>();
    process.UndoButtonText->SetAlignment(platform::TextAlignment::Center);
    process.UndoButtonText->SetFontSize(34.0f);
    undo.onClick.AddListener([ref = platform::Ref<CaptureProcessManager>(&process)] {
        if (ref) {
            ref->Undo();
        }
    });
    undoObject.SetActive(false);
}

// The exit control and its confirmation dialog with the darkened background behind it.
void ArCaptureSceneLayout::BuildExitControls(Scene& scene, SceneObject& canvas,
                                             ArManager& arManager, CaptureProcessManager& process) {
    ExitDialog& dialog = ExitControlsLayout::Build(scene, canvas);
    dialog.ArManager = &arManager;
    dialog.CaptureProcessManager = &process;
    dialog.IsSensorCaptureMode = false;
}

// The dotted closing line and the markers of the aim and height raycasts.
void ArCaptureSceneLayout::BuildDebugMarkers(Scene& scene, ArManager& arManager) {
    SceneObject& dotted = scene.CreateObject("DottedLine");
    auto& line = dotted.AddComponent<platform::LineRenderer>();
    // Two positions, one for each end of a single straight segment. Their coordinates are not set
    // here, and the object starts inactive.
    line.SetPositionCount(2);
    arManager.DottedLineRenderer = &line;
    dotted.SetActive(false);
    // The raycast marker is a bare object with no component added here, whereas the label is
    // handed over as its Text component.
    arManager.RaycastDebugger = &scene.CreateObject("RaycastDebugger");
    arManager.DebugLabel = &scene.CreateObject("DebugLabel").AddComponent<platform::Text>();
}

}  // namespace orrin
