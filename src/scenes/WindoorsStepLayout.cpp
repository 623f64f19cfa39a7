#include "scenes/WindoorsStepLayout.h"

#include <functional>
#include <string>
#include <utility>

#include "actors/ContextAwarenessPointer.h"
#include "ar/ArCameraManager.h"
#include "bridge/WallItemCatalogSelection.h"
#include "imaging/TakePhotoCapturer.h"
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
#include "scenes/SceneBasics.h"
#include "steps/ProcessWindoorsManager.h"
#include "ui/Flash.h"
#include "ui/HelpMessage.h"
#include "ui/SymbolsCatalog.h"
#include "ui/TranslatableComponent.h"

namespace orrin {

using platform::Scene;
using platform::SceneObject;
using platform::Vec2;

namespace {

constexpr float kWindoorsFontSize = 44.0f;
// The ceiling-object buttons, each placing the object of its index.
constexpr int kCeilingObjectButtons = 2;
constexpr const char* kRegularAimIcon = "CrossAim";
// The cross pops when the recogniser's view of the aim changes, and a find pops its tick.
constexpr float kContextPopScale = 1.3f;
constexpr float kContextPopDuration = 0.2f;
constexpr float kSuccessDuration = 0.6f;  // seconds the tick shows

SceneObject& WindoorsUiObject(Scene& scene, const char* name, SceneObject& parent, Vec2 anchor,
                              Vec2 size) {
    SceneObject& object = SceneBasics::AddUiObject(scene, name, parent);
    auto* rect = object.GetComponent<platform::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    return object;
}

// A hidden button whose press reaches the step only while the step exists.
SceneObject& WindoorsButton(Scene& scene, const char* name, SceneObject& parent, Vec2 anchor,
                            const char* sprite, ProcessWindoorsManager& step,
                            std::function<void(ProcessWindoorsManager&)> action) {
    SceneObject& object = WindoorsUiObject(scene, name, parent, anchor, {150.0f, 150.0f});
    object.AddComponent<platform::Image>().SetSprite(sprite);
    object.AddComponent<platform::CanvasGroup>();
    auto& button = object.AddComponent<platform::Button>();
    button.onClick.AddListener(
        [ref = platform::Ref<ProcessWindoorsManager>(&step), action = std::move(action)] {
            if (ProcessWindoorsManager* live = ref.get()) {
                action(*live);
            }
        });
    object.SetActive(false);
    return object;
}

void WindoorsLabel(Scene& scene, const char* name, SceneObject& parent, const char* key) {
    SceneObject& object = SceneBasics::AddUiObject(scene, name, parent);
    auto* rect = object.GetComponent<platform::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    auto& text = object.AddComponent<platform::Text>();
    text.SetAlignment(platform::TextAlignment::Center);
    text.SetFontSize(kWindoorsFontSize);
    text.SetText(key);
    auto& translatable = object.AddComponent<TranslatableComponent>();
    translatable.StringRes = key;
    translatable.label = &text;
}

// A pop of `scale` back to normal size over `duration`, played when code asks.
platform::TweenAnimation& Pop(SceneObject& object, float scale, float duration) {
    auto& animation = object.AddComponent<platform::TweenAnimation>();
    platform::TweenAnimation::Settings settings;
    settings.kind = platform::TweenAnimation::Kind::Scale;
    settings.from = platform::TweenValue::Of(platform::Vec3{scale, scale, scale});
    settings.to = platform::TweenValue::Of(platform::Vec3{1.0f, 1.0f, 1.0f});
    settings.duration = duration;
    settings.ease = platform::Ease::OutBack;
    settings.autoPlay = false;
    animation.Configure(settings);
    return animation;
}

// The cross in the middle of the screen (a request needs it showing), with its wait and its
// celebration; the celebration's end brings the cross back.
ContextAwarenessPointer& BuildCross(Scene& scene, SceneObject& root) {
    SceneObject& cross =
        WindoorsUiObject(scene, "WindoorsCrossAim", root, {0.5f, 0.5f}, {80.0f, 80.0f});
    auto& image = cross.AddComponent<platform::Image>();
    image.SetSprite(kRegularAimIcon);
    auto& pointer = cross.AddComponent<ContextAwarenessPointer>();
    pointer.Pointer = &image;
    pointer.RegularAimIcon = kRegularAimIcon;
    pointer.WindoorsAimIcon = "CrossAimWindoors";
    pointer.SwitchContextAnimation = &Pop(cross, kContextPopScale, kContextPopDuration);

    SceneObject& loading =
        WindoorsUiObject(scene, "WindoorsCrossLoading", cross, {0.5f, 0.5f}, {140.0f, 140.0f});
    loading.AddComponent<platform::Image>().SetSprite("DetectLoading");
    loading.SetActive(false);
    pointer.LoadingLayout = &loading;

    SceneObject& success =
        WindoorsUiObject(scene, "WindoorsCrossSuccess", cross, {0.5f, 0.5f}, {140.0f, 140.0f});
    success.AddComponent<platform::Image>().SetSprite("DetectSuccess");
    platform::TweenAnimation& celebration = Pop(success, 0.0f, kSuccessDuration);
    celebration.onComplete.AddListener([ref = platform::Ref<ContextAwarenessPointer>(&pointer)] {
        if (ContextAwarenessPointer* live = ref.get()) {
            live->OnSuccessAnimationFinished();
        }
    });
    pointer.ListSuccessAnimations.emplace_back(&celebration);
    success.SetActive(false);
    pointer.SuccessLayout = &success;
    return pointer;
}

}  // namespace

void WindoorsStepLayout::Build(Scene& scene, ProcessWindoorsManager& step, SceneObject& canvas) {
    BuildButtons(scene, step);
    BuildMessages(scene, step);
    BuildPhotoButton(scene, step, canvas);
}

// The photo button beside the step's others, with its capturer on it, and the flash over the
// whole screen; the flash rests clear and lets touches through.
void WindoorsStepLayout::BuildPhotoButton(Scene& scene, ProcessWindoorsManager& step,
                                          SceneObject& canvas) {
    SceneObject& flashObject = SceneBasics::AddUiObject(scene, "PhotoFlash", canvas);
    auto* flashRect = flashObject.GetComponent<platform::RectTransform>();
    flashRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    flashRect->SetSizeDelta({0.0f, 0.0f});
    auto& flashImage = flashObject.AddComponent<platform::Image>();
    flashImage.SetRaycastTarget(false);
    auto& flash = flashObject.AddComponent<Flash>();
    flash.FlashImage = &flashImage;
    flashImage.SetColor(flash.DestinationColor);

    SceneObject& object = WindoorsUiObject(scene, "TakePhotoButton", step.gameObject(),
                                           {0.25f, 0.1f}, {150.0f, 150.0f});
    object.AddComponent<platform::Image>().SetSprite("TakePhoto");
    object.AddComponent<platform::CanvasGroup>();
    auto& button = object.AddComponent<platform::Button>();
    auto& capturer = object.AddComponent<TakePhotoCapturer>();
    capturer.Button = &button;
    capturer.Flash = &flash;
    button.onClick.AddListener([ref = platform::Ref<TakePhotoCapturer>(&capturer)] {
        if (TakePhotoCapturer* live = ref.get()) {
            live->OnTakePhotoClick();
        }
    });
    object.SetActive(false);
    step.TakePhotoButton = &object;
}

void WindoorsStepLayout::WirePhotoCamera(ProcessWindoorsManager& step,
                                         ar::ArCameraManager& cameraManager) {
    if (SceneObject* button = step.TakePhotoButton.get()) {
        if (auto* capturer = button->GetComponent<TakePhotoCapturer>()) {
            capturer->CameraManager = &cameraManager;
        }
    }
}

void WindoorsStepLayout::WireCatalog(ProcessWindoorsManager& step, SymbolsCatalog& catalog) {
    // The step offers the symbols the sheet shows.
    step.SymbolsCatalog = &catalog;
}

void WindoorsStepLayout::BuildButtons(Scene& scene, ProcessWindoorsManager& step) {
    SceneObject& root = step.gameObject();
    step.CrossAim = &BuildCross(scene, root);
    step.DetectButton =
        &WindoorsButton(scene, "DetectWindoorButton", root, {0.5f, 0.1f}, "DetectWindoor", step,
                        [](ProcessWindoorsManager& s) { s.OnDetectClick(); });
    step.OverlayDrawButton =
        &WindoorsButton(scene, "WindoorsDrawButton", root, {0.75f, 0.1f}, "DrawWindoor", step,
                        [](ProcessWindoorsManager& s) { s.OnSetCornerClick(); });
    step.OpenCatalogButton =
        &WindoorsButton(scene, "WindoorsOpenCatalogButton", root, {0.4f, 0.3f}, "OpenCatalog", step,
                        [](ProcessWindoorsManager& s) { s.OnOpenCatalogClick(); });
    // Deleting is an empty symbol choice, as the catalogue's own delete is.
    step.DeleteCatalogButton =
        &WindoorsButton(scene, "WindoorsDeleteButton", root, {0.6f, 0.3f}, "DeleteWindoor", step,
                        [](ProcessWindoorsManager& s) {
                            WallItemCatalogSelection deletion;
                            s.OnWallItemCatalogSelection(deletion);
                        });
    step.DisableAiButton =
        &WindoorsButton(scene, "WindoorsDisableAiButton", root, {0.9f, 0.6f}, "DisableAi", step,
                        [](ProcessWindoorsManager& s) { s.OnEnableOrDisableAiClick(); });
    SceneObject& insert =
        WindoorsUiObject(scene, "InsertObjectButtons", root, {0.9f, 0.4f}, {150.0f, 320.0f});
    for (int index = 0; index < kCeilingObjectButtons; ++index) {
        const std::string name = "InsertCeilingObjectButton" + std::to_string(index);
        WindoorsButton(scene, name.c_str(), insert, {0.5f, 0.25f + 0.5f * index}, "CeilingObject",
                       step,
                       [index](ProcessWindoorsManager& s) { s.OnInsertObjectInSpaceClick(index); })
            .SetActive(true);
    }
    insert.SetActive(false);
    step.InsertObjectButtons = &insert;
}

void WindoorsStepLayout::BuildMessages(Scene& scene, ProcessWindoorsManager& step) {
    SceneObject& root = step.gameObject();
    SceneObject& banner =
        WindoorsUiObject(scene, "WindoorsHelpMessage", root, {0.5f, 0.8f}, {900.0f, 140.0f});
    auto& help = banner.AddComponent<HelpMessage>();
    help.Canvas = &banner.AddComponent<platform::CanvasGroup>();
    help.HelpText = &banner.AddComponent<platform::Text>();
    help.HelpText->SetAlignment(platform::TextAlignment::Center);
    help.HelpText->SetFontSize(kWindoorsFontSize);
    banner.SetActive(false);
    step.HelpMessage = &help;

    SceneObject& popup =
        WindoorsUiObject(scene, "WindoorsFirstUsePopup", root, {0.5f, 0.5f}, {900.0f, 700.0f});
    step.FirstUsePopup = &popup.AddComponent<platform::CanvasGroup>();
    WindoorsLabel(scene, "WindoorsFirstUseText", popup, "ar_instructions_detection");
    WindoorsButton(scene, "WindoorsFirstUseCloseButton", popup, {1.0f, 1.0f}, "Close", step,
                   [](ProcessWindoorsManager& s) { s.HideFirstUsePopup(); })
        .SetActive(true);
    popup.SetActive(false);

    SceneObject& explanation =
        WindoorsUiObject(scene, "WindoorsDrawModeMessage", root, {0.5f, 0.5f}, {900.0f, 500.0f});
    step.EnableDrawModeMessage = &explanation.AddComponent<platform::CanvasGroup>();
    WindoorsLabel(scene, "WindoorsDrawModeText", explanation, "ar_instructions_draw_mode");
    WindoorsButton(scene, "WindoorsDrawModeAcceptButton", explanation, {0.5f, 0.0f}, "Accept", step,
                   [](ProcessWindoorsManager& s) { s.OnAcceptEnablingDrawMode(); })
        .SetActive(true);
    explanation.SetActive(false);
}

// Symbols valid everywhere, one list per category.

}  // namespace orrin
