#include "scenes/LidarStepLayout.h"

#include <string>

#include "ar/ArSceneObjects.h"
#include "capture/ArManager.h"
#include "depth/AiPlaneManager.h"
#include "depth/ProcessLidarCapture.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GhostWallTemplate.h"
#include "scenes/HelpMessageLayout.h"
#include "scenes/QteRingLayout.h"
#include "scenes/SceneBasics.h"
#include "steps/ProcessCaptureManager.h"
#include "ui/CircularProgressBar.h"
#include "ui/HelpMessage.h"
#include "ui/QteButton.h"
#include "ui/TranslatableComponent.h"

namespace orrin {

using platform::Scene;
using platform::SceneObject;
using platform::Vec2;

namespace {

constexpr float kLidarHintFontSize = HelpMessageLayout::kFontSize;

SceneObject& LidarUiObject(Scene& scene, const char* name, SceneObject& parent, Vec2 anchor,
                           Vec2 size) {
    SceneObject& object = SceneBasics::AddUiObject(scene, name, parent);
    SceneBasics::Place(object, anchor, size);
    return object;
}

}  // namespace

void LidarStepLayout::Build(Scene& scene, ProcessLidarCapture& step,
                            ProcessCaptureManager& corners) {
    SceneObject& root = SceneBasics::AddUiObject(scene, "LidarUi", corners.gameObject());
    auto& rect = *root.GetComponent<platform::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    step.LidarUi = &root;
    BuildCursor(scene, step, root);
    BuildCountdownButton(scene, step, root);
    BuildMessages(scene, step, root);
    step.DisableTandorCircleButton = corners.DisableTandorCircleButton;

    // The ceiling grid stands in the 3D scene, not on the screen.
    SceneObject& grid = scene.CreateObject("LidarCeilingGrid");
    grid.SetActive(false);
    step.LidarCeilingGrid = &grid;
    step.DebugLabel = &scene.CreateObject("LidarDebugLabel").AddComponent<platform::Text>();
}

// The cursor in the middle of the screen shows whether a wall plane is under the aim; it pops
// in each time wall mode begins.
void LidarStepLayout::BuildCursor(Scene& scene, ProcessLidarCapture& step, SceneObject& root) {
    SceneObject& cursor =
        LidarUiObject(scene, "WallAimCursor", root, {0.5f, 0.5f}, {120.0f, 120.0f});
    step.WallAimIconWall = "WallAimWall";
    step.WallAimIconGeneric = "WallAimGeneric";
    auto& image = cursor.AddComponent<platform::Image>();
    image.SetSprite(step.WallAimIconGeneric);
    step.WallAimCursorImage = &image;
    platform::TweenAnimation::Settings pop;
    pop.kind = platform::TweenAnimation::Kind::Scale;
    pop.target = platform::Ref<platform::Object>(&cursor);
    pop.from = platform::TweenValue::Of(platform::Vec3{0.5f, 0.5f, 0.5f});
    pop.to = platform::TweenValue::Of(platform::Vec3::one());
    pop.duration = 0.25f;
    pop.ease = platform::Ease::OutBack;
    pop.autoPlay = false;
    auto& animation = cursor.AddComponent<platform::TweenAnimation>();
    animation.Configure(pop);
    step.WallAimCursorAnimation = &animation;
    step.WallAimCursor = &cursor;
    cursor.SetActive(false);
}

// The ring fills while a wall is held under the aim; when it is full the wall is confirmed.
void LidarStepLayout::BuildCountdownButton(Scene& scene, ProcessLidarCapture& step,
                                           SceneObject& root) {
    SceneObject& button =
        LidarUiObject(scene, "AddWallQteButton", root, {0.5f, 0.1f}, {180.0f, 180.0f});
    button.AddComponent<platform::CanvasGroup>();
    auto& countdown = button.AddComponent<QteButton>();
    countdown.ListFilledAnimations = {
        &QteRingLayout::Build(scene, "AddWallQteRing", button, countdown).pop};
    // Left active so the button finds its group when it wakes; the step hides it.
    step.AddWallQteButton = &countdown;
}

void LidarStepLayout::BuildMessages(Scene& scene, ProcessLidarCapture& step, SceneObject& root) {
    step.WallAimHint = &HelpMessageLayout::Build(scene, "WallAimHint", root, 0.8f);
    step.CornerAimHint = &HelpMessageLayout::Build(scene, "CornerAimHint", root, 0.8f);
    step.WrongWallAngleMessage =
        &HelpMessageLayout::Build(scene, "WrongWallAngleMessage", root, 0.7f);
    step.CeilingConfirmedMessage =
        &HelpMessageLayout::Build(scene, "CeilingConfirmedMessage", root, 0.7f);
    step.AutoWallFirstConfirmed =
        &HelpMessageLayout::Build(scene, "AutoWallFirstConfirmed", root, 0.7f);
    step.AutoWallFourthConfirmed =
        &HelpMessageLayout::Build(scene, "AutoWallFourthConfirmed", root, 0.7f);
    step.AutoWallCornerMessage =
        &HelpMessageLayout::Build(scene, "AutoWallCornerMessage", root, 0.6f);

    SceneObject& prompt =
        LidarUiObject(scene, "AimAtCeilingMessage", root, {0.5f, 0.65f}, {900.0f, 140.0f});
    step.AimAtCeilingMessage = &prompt.AddComponent<platform::CanvasGroup>();
    auto& text = prompt.AddComponent<platform::Text>();
    text.SetAlignment(platform::TextAlignment::Center);
    text.SetFontSize(kLidarHintFontSize);
    auto& translatable = prompt.AddComponent<TranslatableComponent>();
    translatable.StringRes = "ar_lidar_aim_at_ceiling";
    translatable.label = &text;
    prompt.SetActive(false);
}

void LidarStepLayout::Wire(ProcessLidarCapture& step, AiPlaneManager& planes, ArManager& arManager,
                           const ar::ArCaptureObjects& ar, SceneObject& origin) {
    step.ArManager = &arManager;
    step.AiPlaneManager = &planes;
    planes.ArPlaneManager = ar.planeManager;
    planes.ArRaycastManager = ar.raycastManager;
    planes.ArSessionOrigin = &origin;
    planes.ProcessLidarCapture = &step;
    planes.ArManager = &arManager;
    planes.GhostWallTemplate = std::string(GhostWallTemplate::kName);
}

}  // namespace orrin
