#include "scenes/ToastTemplate.h"

#include <string>

#include "bridge/Toast.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace orrin {

namespace {
constexpr float kHeight = 120.0f;
// Above the capture buttons along the bottom edge (up to about 290 px of a 1920 px screen).
constexpr float kBottomMargin = 330.0f;
constexpr float kSideMargin = 48.0f;
constexpr float kFontSize = 28.0f;
}  // namespace

void ToastTemplate::Register(platform::Player& player) {
    player.RegisterTemplate(std::string(kName), &Build);
}

platform::SceneObject& ToastTemplate::Build(platform::Scene& scene, platform::Transform* parent) {
    platform::SceneObject& root = scene.CreateObject(std::string(kName), parent);
    // Stretched across the bottom of the parent, a margin above its lower edge.
    auto& strip = root.AddComponent<platform::RectTransform>();
    strip.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    strip.SetPivot({0.5f, 0.0f});
    // The width is stretched, so this value is added to the parent's: a parent 1080 wide gives
    // 1080 - 96 = 984. The vertical anchors coincide, so 120 is the height itself.
    strip.SetSizeDelta({-2.0f * kSideMargin, kHeight});
    // With the pivot on the strip's lower edge, the strip covers 160 to 280 above the parent's
    // bottom.
    strip.SetAnchoredPosition({0.0f, kBottomMargin});
    auto& group = root.AddComponent<platform::CanvasGroup>();
    // A new toast starts fully transparent and stays unseen until the group's alpha is raised.
    group.SetAlpha(0.0f);
    group.SetBlocksRaycasts(false);  // a notice never takes a tap meant for what is below

    platform::SceneObject& labelObject = scene.CreateObject("Label", &root.transform());
    auto& labelRect = labelObject.AddComponent<platform::RectTransform>();
    labelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // No size difference from the stretched anchors, so the label fills the strip and its text is
    // centred there.
    labelRect.SetSizeDelta({0.0f, 0.0f});
    auto& label = labelObject.AddComponent<platform::Text>();
    label.SetAlignment(platform::TextAlignment::Center);
    label.SetFontSize(kFontSize);
    label.SetColor(platform::Color::white());

    auto& toast = root.AddComponent<Toast>();
    toast.Canvas = &group;
    toast.Label = &label;
    return root;
}

}  // namespace orrin
