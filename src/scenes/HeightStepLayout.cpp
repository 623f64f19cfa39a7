#include "scenes/HeightStepLayout.h"

#include "platform/math/Vec2.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneBasics.h"
#include "steps/ProcessSetHeightManager.h"
#include "ui/TranslatableComponent.h"

namespace orrin {

using platform::Scene;
using platform::SceneObject;

namespace {

SceneObject& UiObject(Scene& scene, const char* name, SceneObject& parent) {
    return SceneBasics::AddUiObject(scene, name, parent);
}

// Stretches the object's rectangle from `min` to `max` (fractions of its parent) and grows it
// by `size` pixels.
void Place(SceneObject& object, platform::Vec2 min, platform::Vec2 max, platform::Vec2 size) {
    auto* rect = object.GetComponent<platform::RectTransform>();
    rect->SetAnchors(min, max);
    rect->SetSizeDelta(size);
}

constexpr float kFontSize = 44.0f;

// A label over the whole of its parent that shows the host's text for `key`.
platform::Text& TranslatedLabel(Scene& scene, const char* name, SceneObject& parent,
                                const char* key) {
    SceneObject& object = UiObject(scene, name, parent);
    Place(object, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f});
    auto& text = object.AddComponent<platform::Text>();
    text.SetAlignment(platform::TextAlignment::Center);
    text.SetFontSize(kFontSize);
    text.SetText(key);
    auto& translatable = object.AddComponent<TranslatableComponent>();
    translatable.StringRes = key;
    translatable.label = &text;
    return text;
}

}  // namespace

// The step's interface lives under the step's own object rather than the shared canvas, so
// the state machine shows and hides all of it by switching the step.
void HeightStepLayout::Build(Scene& scene, ProcessSetHeightManager& step, SceneObject&) {
    BuildHelpMessage(scene, step);
    BuildFirstUsePopup(scene, step);
    BuildMarker(scene, step);
    BuildSetHeightButton(scene, step);
    BuildCircleSetHeightButton(scene, step);
}

// Shown while the step follows the aim; hidden during the introduction.
void HeightStepLayout::BuildHelpMessage(Scene& scene, ProcessSetHeightManager& step) {
    SceneObject& banner = UiObject(scene, "HeightHelpMessage", step.gameObject());
    // A band across the upper part of the screen, as the other steps' help messages.
    Place(banner, {0.05f, 0.8f}, {0.95f, 0.8f}, {0.0f, 140.0f});
    banner.AddComponent<platform::CanvasGroup>();
    TranslatedLabel(scene, "HeightHelpMessageText", banner, "ar_instructions_set_height");
    step.HelpMessage = &banner;
}

// Faded in by the step the first time; its close control ends the introduction.
void HeightStepLayout::BuildFirstUsePopup(Scene& scene, ProcessSetHeightManager& step) {
    SceneObject& popup = UiObject(scene, "HeightFirstUsePopup", step.gameObject());
    // Over the middle of the screen, its close control in the top-right corner.
    Place(popup, {0.1f, 0.3f}, {0.9f, 0.7f}, {0.0f, 0.0f});
    step.FirstUsePopup = &popup.AddComponent<platform::CanvasGroup>();
    TranslatedLabel(scene, "HeightFirstUseText", popup, "ar_instructions_set_height_first_use");
    SceneObject& closeObject = UiObject(scene, "HeightFirstUseCloseButton", popup);
    Place(closeObject, {1.0f, 1.0f}, {1.0f, 1.0f}, {100.0f, 100.0f});
    closeObject.AddComponent<platform::Image>().SetSprite("Close");
    auto& close = closeObject.AddComponent<platform::Button>();
    close.onClick.AddListener([ref = platform::Ref<ProcessSetHeightManager>(&step)] {
        if (ref) {
            ref->HideFirstUsePopup();
        }
    });
    popup.SetActive(false);
}

// A 3D marker, placed on the aimed wall by the step; hidden until a height is aimed at.
void HeightStepLayout::BuildMarker(Scene& scene, ProcessSetHeightManager& step) {
    SceneObject& marker = scene.CreateObject("SetHeightPointer", &step.gameObject().transform());
    SceneObject& label = scene.CreateObject("SetHeightDistanceLabel", &marker.transform());
    auto& text = label.AddComponent<platform::Text>();
    text.SetAlignment(platform::TextAlignment::Center);
    step.SetHeightPointer = &marker;
    step.DistanceLabel = &text;
    marker.SetActive(false);
}

// Hidden until a height above the lowest aim shows on the marker.
void HeightStepLayout::BuildSetHeightButton(Scene& scene, ProcessSetHeightManager& step) {
    // Where the corner step's add button was, under the thumb.
    step.SetHeightButton = &HeightConfirmButton(scene, step, "SetHeightButton", {180.0f, 180.0f});
}

// Circle mode's own control for the height, in the same place, with a label: the set-height
// button stays hidden there.
void HeightStepLayout::BuildCircleSetHeightButton(Scene& scene, ProcessSetHeightManager& step) {
    SceneObject& object =
        HeightConfirmButton(scene, step, "CircleSetHeightButton", {320.0f, 120.0f});
    TranslatedLabel(scene, "CircleSetHeightLabel", object, "ar_circle_set_height");
    step.CircleSetHeightButton = &object;
}

// A hidden button under the thumb that confirms the aimed height.
SceneObject& HeightStepLayout::HeightConfirmButton(Scene& scene, ProcessSetHeightManager& step,
                                                   const char* name, platform::Vec2 size) {
    SceneObject& object = UiObject(scene, name, step.gameObject());
    Place(object, {0.5f, 0.1f}, {0.5f, 0.1f}, size);
    object.AddComponent<platform::Image>().SetSprite("SetHeight");
    auto& button = object.AddComponent<platform::Button>();
    button.onClick.AddListener([ref = platform::Ref<ProcessSetHeightManager>(&step)] {
        if (ref) {
            ref->OnHeightSetClick();
        }
    });
    object.SetActive(false);
    return object;
}

}  // namespace orrin
