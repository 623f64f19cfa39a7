#include "scenes/ExitControlsLayout.h"

#include "platform/math/Color.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneBasics.h"
#include "ui/ExitDialog.h"

namespace orrin {

namespace {

using platform::Scene;
using platform::SceneObject;

constexpr platform::Vec2 kButtonSize = {110.0f, 110.0f};

platform::Button& AddIconButton(Scene& scene, const char* name, SceneObject& parent,
                                platform::Vec2 anchor, const char* sprite) {
    SceneObject& object = SceneBasics::AddUiObject(scene, name, parent);
    SceneBasics::Place(object, anchor, kButtonSize);
    object.AddComponent<platform::Image>().SetSprite(sprite);
    return object.AddComponent<platform::Button>();
}

}  // namespace

ExitDialog& ExitControlsLayout::Build(Scene& scene, SceneObject& canvas) {
    SceneObject& dialogObject = SceneBasics::AddUiObject(scene, "ExitDialog", canvas);
    auto& dialog = dialogObject.AddComponent<ExitDialog>();

    SceneObject& scrim = SceneBasics::AddUiObject(scene, "ExitScrim", dialogObject);
    auto* scrimRect = scrim.GetComponent<platform::RectTransform>();
    scrimRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    scrimRect->SetSizeDelta({0.0f, 0.0f});
    scrim.AddComponent<platform::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    dialog.Scrim = &scrim.AddComponent<platform::CanvasGroup>();

    SceneObject& panel = SceneBasics::AddUiObject(scene, "ExitPanel", dialogObject);
    SceneBasics::Place(panel, {0.5f, 0.5f}, {640.0f, 360.0f});
    panel.AddComponent<platform::Image>().SetColor({0.12f, 0.12f, 0.12f, 0.95f});
    dialog.Canvas = &panel.AddComponent<platform::CanvasGroup>();
    SceneObject& message = SceneBasics::AddUiObject(scene, "ExitMessage", panel);
    SceneBasics::Place(message, {0.5f, 0.68f}, {580.0f, 160.0f});
    dialog.ExitMessage = &message.AddComponent<platform::Text>();

    const platform::Ref<ExitDialog> ref(&dialog);
    AddIconButton(scene, "ExitConfirmButton", panel, {0.3f, 0.22f}, "Accept")
        .onClick.AddListener([ref] {
            if (ref) {
                ref->ConfirmExit();
            }
        });
    AddIconButton(scene, "ExitCancelButton", panel, {0.7f, 0.22f}, "Close")
        .onClick.AddListener([ref] {
            if (ref) {
                ref->Hide();
            }
        });
    // Top right, across from the undo control, clear of the aim in the middle.
    AddIconButton(scene, "ExitButton", canvas, {0.9f, 0.93f}, "Close").onClick.AddListener([ref] {
        if (ref) {
            ref->Show();
        }
    });
    scrim.SetActive(false);
    panel.SetActive(false);
    return dialog;
}

}  // namespace orrin
