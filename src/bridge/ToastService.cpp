#include "bridge/ToastService.h"

#include "bridge/Toast.h"
#include "bridge/TranslationService.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"

namespace orrin {

// A scene without the service drops the text; the lookup says so in its error line.
void ToastService::Toaster(const std::string& text, bool shouldTranslate) {
    ToastService* service = Instance();
    if (service == nullptr) {
        return;
    }
    if (!shouldTranslate) {
        service->Toast(text);
        return;
    }
    const auto* translations = Veranto::Tools::TranslationService::Instance();
    service->Toast(translations != nullptr ? translations->GetString(text) : text);
}

void ToastService::Toast(const std::string& text) {
    if (isDisplayingSomething) {
        listQueuedMessages.push_back(text);
        return;
    }
    isDisplayingSomething = ShowToast(text);
}

void ToastService::OnToastHidden(orrin::Toast&) {
    isDisplayingSomething = false;
    // A text whose toast cannot be made is dropped (its error is logged), so one bad template
    // never holds the rest of the queue back.
    while (!isDisplayingSomething && !listQueuedMessages.empty()) {
        // Taken off the queue before the attempt, so a text that fails is not tried again: with A
        // and B waiting and A failing, the same call goes on to B.
        const std::string next = std::move(listQueuedMessages.front());
        listQueuedMessages.pop_front();
        isDisplayingSomething = ShowToast(next);
    }
}

bool ToastService::ShowToast(const std::string& text) {
    platform::SceneObject* made = player().Instantiate(ToastTemplate, &transform());
    if (made == nullptr) {
        return false;  // the engine logged the unknown template
    }
    orrin::Toast* toast = made->GetComponent<orrin::Toast>();
    if (toast == nullptr) {
        player().LogError("Toast template \"" + ToastTemplate + "\" makes no Toast component");
        made->Destroy();
        return false;
    }
    if (!toast->SetText(text)) {
        // SetText failed before starting a fade-out, so nothing else would remove this object.
        made->Destroy();
        return false;
    }
    // The Ref lets a toast outlive the service: its event then does nothing.
    toast->ToastHiddenEvent.AddListener(
        [self = platform::Ref<ToastService>(this)](orrin::Toast& sender) {
            if (ToastService* service = self.get()) {
                service->OnToastHidden(sender);
            }
        });
    return true;
}

}  // namespace orrin
