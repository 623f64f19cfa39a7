#include "scenes/HelpMessageLayout.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneBasics.h"
#include "ui/HelpMessage.h"

namespace orrin {

HelpMessage& HelpMessageLayout::Build(platform::Scene& scene, const char* name,
                                      platform::SceneObject& parent, float height) {
    platform::SceneObject& object = SceneBasics::AddUiObject(scene, name, parent);
    auto& rect = *object.GetComponent<platform::RectTransform>();
    rect.SetAnchors({0.05f, height}, {0.95f, height});
    rect.SetSizeDelta({0.0f, 140.0f});
    auto& help = object.AddComponent<HelpMessage>();
    help.Canvas = &object.AddComponent<platform::CanvasGroup>();
    help.HelpText = &object.AddComponent<platform::Text>();
    help.HelpText->SetAlignment(platform::TextAlignment::Center);
    help.HelpText->SetFontSize(kFontSize);
    object.SetActive(false);
    return help;
}

}  // namespace orrin
