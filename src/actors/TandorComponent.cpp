#include "actors/TandorComponent.h"

#include "bridge/ConfigManager.h"
#include "bridge/HostInterfaceService.h"
#include "bridge/ToastService.h"
#include "bridge/TranslationService.h"
#include "bridge/veranto/Logger.h"
#include "platform/runtime/Player.h"
#include "platform/ui/RectTransform.h"

namespace orrin {

void TandorComponent::Awake() {
    nativeInterface = HostInterfaceService::Get(player());
}

// Without a translation service the key itself is returned, so callers always get a text to show.
std::string TandorComponent::GetString(std::string_view resKey) const {
    if (auto* translations = Veranto::Tools::TranslationService::Instance()) {
        return translations->GetString(resKey);
    }
    return std::string(resKey);
}

// Events sent before Awake, or without a host interface, are dropped silently.
void TandorComponent::SendEvent(const std::string& eventName) const {
    if (nativeInterface) {
        nativeInterface->SendAnalyticsEvent(eventName);
    }
}

void TandorComponent::ToastWithTranslation(std::string_view resKey) const {
    ToastService::Toaster(std::string(resKey), true);
}

platform::SceneObject* TandorComponent::InstantiateObject(std::string_view templateName,
                                                          platform::Transform& parent) const {
    return player().Instantiate(templateName, &parent);
}

platform::SceneObject* TandorComponent::InstantiateUiObject(std::string_view templateName,
                                                            platform::RectTransform& parent) const {
    return player().Instantiate(templateName, &parent.transform());
}

ArCaptureConfig& TandorComponent::GetArConfig() const {
    return *ConfigManager::Current();
}

AiConfig& TandorComponent::GetAiConfig() const {
    return GetArConfig().AiConfig;
}

void TandorComponent::Log(std::string_view message) const {
    Veranto::Logger::Log(message);
}

}  // namespace orrin
