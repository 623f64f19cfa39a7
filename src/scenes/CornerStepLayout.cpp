#include "scenes/CornerStepLayout.h"

#include <functional>

#include "capture/CaptureProcessManager.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/HelpMessageLayout.h"
#include "scenes/QteRingLayout.h"
#include "steps/ProcessCaptureManager.h"
#include "ui/CircularProgressBar.h"
#include "ui/HelpMessage.h"
#include "ui/QteButton.h"

namespace orrin {

using platform::Scene;
using platform::SceneObject;
using platform::Vec2;

namespace {

// An element centred on `anchor` (fractions of the screen), `size` pixels large.
SceneObject& UiObject(Scene& scene, const char* name, SceneObject& parent, Vec2 anchor, Vec2 size) {
    // Parenting through the transform is what ties the element to `parent`: it moves, hides and
    // shows with it.
    SceneObject& object = scene.CreateObject(name, &parent.transform());
    auto& rect = object.AddComponent<platform::RectTransform>();
    // With both anchors on one point the parent's size adds nothing to the element's, so the size
    // delta set next is its full size in pixels.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    return object;
}

// An element that fills its parent's rectangle: stretched anchors and no size of its own (a new
// rectangle's default size would stick out past the parent's edges).
SceneObject& FullUiObject(Scene& scene, const char* name, SceneObject& parent) {
    SceneObject& object = scene.CreateObject(name, &parent.transform());
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return object;
}

constexpr float kLabelFontSize = 34.0f;

// A press reaches the step only while it exists.
void OnPress(platform::Button& button, ProcessCaptureManager& step,
             std::function<void(ProcessCaptureManager&)> action) {
    // The listener keeps a Ref and not the bare reference, which would dangle if the button
    // outlived the step. The action is moved into the listener because the parameter ends with
    // this call.
    button.onClick.AddListener(
        [ref = platform::Ref<ProcessCaptureManager>(&step), action = std::move(action)] {
            if (ProcessCaptureManager* live = ref.get()) {
                action(*live);
            }
        });
}

}  // namespace

// The popup is built last because later siblings are drawn over earlier ones, and it has to cover
// the other controls. The last parameter, the shared canvas, is unused: everything hangs under the
// step.
void CornerStepLayout::Build(Scene& scene, ProcessCaptureManager& step, SceneObject&) {
    BuildCaptureButtons(scene, step);
    BuildDoorButton(scene, step);
    BuildTandorCircleButton(scene, step);
    BuildCountdownButton(scene, step);
    BuildHelpMessages(scene, step);
    BuildFirstUsePopup(scene, step);
}

// The add-corner button appears with a pop once the introduction is over; the close-room button
// only while the loop can be closed.
void CornerStepLayout::BuildCaptureButtons(Scene& scene, ProcessCaptureManager& step) {
    SceneObject& root = step.gameObject();
    SceneObject& add = UiObject(scene, "AddCornerButton", root, {0.5f, 0.1f}, {180.0f, 180.0f});
    add.AddComponent<platform::Image>().SetSprite("AddCorner");
    OnPress(add.AddComponent<platform::Button>(), step,
            [](ProcessCaptureManager& live) { live.OnAddCornerClick(false); });
    step.AddCornerButton = &add;
    add.SetActive(false);

    SceneObject& close = UiObject(scene, "CloseRoomButton", root, {0.8f, 0.1f}, {140.0f, 140.0f});
    close.AddComponent<platform::Image>().SetSprite("CloseRoom");
    auto& closeButton = close.AddComponent<platform::Button>();
    // Closing is the state machine's, which the step already holds when its layout is built.
    closeButton.onClick.AddListener([process = step.CaptureProcessManager] {
        if (process) {
            process->OnRoomClosed();
        }
    });
    step.CloseRoomButton = &closeButton;
    close.SetActive(false);
}

void CornerStepLayout::BuildDoorButton(Scene& scene, ProcessCaptureManager& step) {
    SceneObject& door =
        UiObject(scene, "AddDoorButton", step.gameObject(), {0.2f, 0.1f}, {140.0f, 140.0f});
    OnPress(door.AddComponent<platform::Button>(), step,
            [](ProcessCaptureManager& live) { live.OnAddDoorClick(); });
    step.DoorButtonImage =
        &UiObject(scene, "AddDoorButtonImage", door, {0.5f, 0.6f}, {96.0f, 96.0f})
             .AddComponent<platform::Image>();
    auto& label = UiObject(scene, "AddDoorLabel", door, {0.5f, 0.0f}, {240.0f, 48.0f})
                      .AddComponent<platform::Text>();
    label.SetAlignment(platform::TextAlignment::Center);
    label.SetFontSize(kLabelFontSize);
    step.AddDoorLabel = &label;
    step.StartDoorSprite = "DoorStart";
    step.EndDoorSprite = "DoorEnd";
}

void CornerStepLayout::BuildTandorCircleButton(Scene& scene, ProcessCaptureManager& step) {
    SceneObject& toggle = UiObject(scene, "DisableTandorCircleButton", step.gameObject(),
                                   {0.9f, 0.85f}, {110.0f, 110.0f});
    // Both names must be set before the image is, because the starting sprite is read back from
    // the step's field. The button therefore starts with the enabled picture.
    step.EnabledTandorCircleButtonSprite = "TandorCircleOn";
    step.DisabledTandorCircleButtonSprite = "TandorCircleOff";
    auto& image = toggle.AddComponent<platform::Image>();
    image.SetSprite(step.EnabledTandorCircleButtonSprite);
    step.DisableTandorCircleButtonImage = &image;
    OnPress(toggle.AddComponent<platform::Button>(), step,
            [](ProcessCaptureManager& live) { live.OnToggleTandorCircleClick(); });
    step.DisableTandorCircleButton = &toggle;
    toggle.SetActive(false);
}

// The ring fills as the countdown runs out; when it ends the ring pops and flashes.
void CornerStepLayout::BuildCountdownButton(Scene& scene, ProcessCaptureManager& step) {
    SceneObject& button =
        UiObject(scene, "AddCornerQteButton", step.gameObject(), {0.5f, 0.1f}, {180.0f, 180.0f});
    button.AddComponent<platform::CanvasGroup>();
    auto& countdown = button.AddComponent<QteButton>();
    const QteRingLayout::Ring ring =
        QteRingLayout::Build(scene, "AddCornerQteRing", button, countdown);

    platform::TweenAnimation::Settings flash;
    flash.kind = platform::TweenAnimation::Kind::Fade;
    flash.target = platform::Ref<platform::Object>(&ring.image);
    flash.from = platform::TweenValue::Of(1.0f);
    flash.to = platform::TweenValue::Of(0.0f);
    flash.duration = 0.4f;
    flash.ease = platform::Ease::InSine;
    flash.autoPlay = false;
    auto& flashAnimation = ring.object.AddComponent<platform::TweenAnimation>();
    flashAnimation.Configure(flash);
    countdown.ListFilledAnimations = {&ring.pop, &flashAnimation};

    // Left active so the button finds its group when it wakes with the step; the step hides
    // it when it starts.
    step.AddCornerQteButton = &countdown;
}

void CornerStepLayout::BuildHelpMessages(Scene& scene, ProcessCaptureManager& step) {
    SceneObject& root = step.gameObject();
    HelpMessage& ready = HelpMessageLayout::Build(scene, "ReadyToGoMessage", root, 0.5f);
    UiObject(scene, "ReadyToGoPicture", ready.gameObject(), {0.5f, 0.5f}, {240.0f, 120.0f})
        .AddComponent<platform::Image>()
        .SetSprite("ReadyToGo");
    step.ReadyToGoMessage = &ready;
    step.HelpInstructionsMessage =
        &HelpMessageLayout::Build(scene, "HelpInstructionsMessage", root, 0.8f);
    step.CaptureWarningMessage =
        &HelpMessageLayout::Build(scene, "CaptureWarningMessage", root, 0.7f);
}

// The introduction of the first capture, over the whole screen, with its own close control.
void CornerStepLayout::BuildFirstUsePopup(Scene& scene, ProcessCaptureManager& step) {
    SceneObject& popup = FullUiObject(scene, "CornerFirstUsePopup", step.gameObject());
    // The step gets the popup's group rather than its object, so one alpha covers the picture and
    // the close button together.
    step.FirstUsePopup = &popup.AddComponent<platform::CanvasGroup>();
    popup.AddComponent<platform::Image>().SetSprite("CornerFirstUse");
    SceneObject& close =
        UiObject(scene, "CornerFirstUseCloseButton", popup, {0.9f, 0.92f}, {100.0f, 100.0f});
    close.AddComponent<platform::Image>().SetSprite("Close");
    OnPress(close.AddComponent<platform::Button>(), step,
            [](ProcessCaptureManager& live) { live.HideFirstUsePopup(); });
    popup.SetActive(false);
}

}  // namespace orrin
