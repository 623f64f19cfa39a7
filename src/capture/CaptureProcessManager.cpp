#include "capture/CaptureProcessManager.h"

#include "ui/TranslationsReceiver.h"

namespace orrin {

void CaptureProcessManager::Awake() {
    Singleton::Awake();
    ExposeOperation("OnTranslationsReady",
                    [this](std::string_view json) { OnTranslationsReady(json); });
}

void CaptureProcessManager::OnTranslationsReady(std::string_view json) {
    TranslationsReceiver::Receive(json, "CaptureProcessManager");
}

void CaptureProcessManager::OnHelpMessageClosed() {
    // Which step resumes after host-side help is decided by the state machine's steps.
}

}  // namespace orrin

namespace orrin {

void CaptureProcessManager::FinishCapture() {}
void CaptureProcessManager::OnExitClick() {}

}  // namespace orrin
