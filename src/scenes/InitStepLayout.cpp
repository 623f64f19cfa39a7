#include "scenes/InitStepLayout.h"

#include "ar/ArCoachingOverlay.h"
#include "ar/ArSession.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneBasics.h"
#include "steps/ProcessInitManager.h"

namespace orrin {

using platform::CanvasGroup;
using platform::Image;
using platform::Scene;
using platform::SceneObject;

namespace {

SceneObject& UiObject(Scene& scene, const char* name, SceneObject& parent) {
    return SceneBasics::AddUiObject(scene, name, parent);
}

Image& AddPicture(Scene& scene, const char* name, SceneObject& parent) {
    Image& image = UiObject(scene, name, parent).AddComponent<Image>();
    image.SetSprite(name);
    return image;
}

// A guidance message: its canvas group and the animation it shows; hidden until the step
// fades it in.
CanvasGroup& AddGuidanceMessage(Scene& scene, const char* name, const char* animation,
                                SceneObject& parent) {
    SceneObject& message = UiObject(scene, name, parent);
    AddPicture(scene, animation, message);
    message.SetActive(false);
    return message.AddComponent<CanvasGroup>();
}

}  // namespace

void InitStepLayout::Build(Scene& scene, ProcessInitManager& step, SceneObject&) {
    BuildGuidance(scene, step);
    BuildWarning(scene, step);
    WireArSession(scene, step);
}

// The background comes first so that it is drawn behind the messages and the warning.
void InitStepLayout::BuildGuidance(Scene& scene, ProcessInitManager& step) {
    SceneObject& stepObject = step.gameObject();
    SceneObject& background = UiObject(scene, "PopupBackgroundCanvas", stepObject);
    Image& shade = background.AddComponent<Image>();
    shade.SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    step.PopupBackgroundCanvas = &background.AddComponent<CanvasGroup>();
    background.SetActive(false);

    SceneObject& messages = UiObject(scene, "PopupMessages", stepObject);
    step.PopupMessages = &messages;
    step.AimFeetMessageCanvas =
        &AddGuidanceMessage(scene, "AimFeetMessageCanvas", "AimFeetAnimation", messages);
    step.MoveCirclesMessageCanvas =
        &AddGuidanceMessage(scene, "MoveCirclesMessageCanvas", "MoveCirclesAnimation", messages);
}

// The popup, hidden until a warning shows, and the icons it copies its picture from, kept in a
// holder that is never shown.
void InitStepLayout::BuildWarning(Scene& scene, ProcessInitManager& step) {
    SceneObject& stepObject = step.gameObject();
    SceneObject& popup = UiObject(scene, "WarningMessage", stepObject);
    step.WarningMessage = &popup.AddComponent<CanvasGroup>();
    step.WarningIcon = &UiObject(scene, "WarningIcon", popup).AddComponent<Image>();
    step.WarningTitle = &UiObject(scene, "WarningTitle", popup).AddComponent<platform::Text>();
    step.WarningText = &UiObject(scene, "WarningText", popup).AddComponent<platform::Text>();
    popup.SetActive(false);

    SceneObject& icons = UiObject(scene, "WarningIcons", stepObject);
    step.TooFastIcon = &AddPicture(scene, "TooFastIcon", icons);
    step.SurfaceTooCloseIcon = &AddPicture(scene, "SurfaceTooCloseIcon", icons);
    step.TooDarkIcon = &AddPicture(scene, "TooDarkIcon", icons);
    step.FloorTooUniformIcon = &AddPicture(scene, "FloorTooUniformIcon", icons);
    icons.SetActive(false);
}

// The session object is made with the AR layer, before the steps; the overlay is on it only
// where the platform has one.
void InitStepLayout::WireArSession(Scene& scene, ProcessInitManager& step) {
    for (SceneObject* object : scene.rootObjects()) {
        if (auto* session = object->GetComponent<ar::ArSession>()) {
            step.ArSession = session;
            step.ARKitCoachingOverlay = object->GetComponent<ar::ArCoachingOverlay>();
            return;
        }
    }
}

}  // namespace orrin
