/*
 * Writes the translation of StringRes into a label on Awake, and again on each translations-ready
 * event received while enabled.
 */
#include "ui/TranslatableComponent.h"

#include "bridge/EventManager.h"
#include "bridge/TranslationService.h"
#include "platform/scene/SceneObject.h"

namespace orrin {

using Veranto::Tools::TranslationService;

void TranslatableComponent::Awake() {
    // A label set beforehand wins over the one on this object.
    if (!label) {
        label = gameObject().GetComponent<platform::Text>();
    }
    OnTranslationReady();
}

void TranslatableComponent::OnEnable() {
    EventManager::StartListening(TranslationService::kTranslationsReadyEvent, this,
                                 [this] { OnTranslationReady(); });
}

void TranslatableComponent::OnDisable() {
    // The listener captures a bare this, so it is removed whenever the component is disabled.
    EventManager::StopListening(TranslationService::kTranslationsReadyEvent, this);
}

void TranslatableComponent::OnTranslationReady() {
    platform::Text* text = label.get();
    if (text == nullptr) {
        return;
    }
    TranslationService* service = TranslationService::Instance();
    // Without a service the key itself is shown.
    text->SetText(service ? service->GetString(StringRes) : StringRes);
}

}  // namespace orrin
