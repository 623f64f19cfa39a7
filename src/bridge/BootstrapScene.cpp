#include "bridge/BootstrapScene.h"

#include <string>

#include "bridge/messages/IncomingMessage.h"
#include "bridge/messages/MessageReader.h"
#include "bridge/veranto/Logger.h"
#include "platform/runtime/Player.h"

namespace orrin {

void BootstrapScene::Awake() {
    ExposeOperation("OnNativeMessageReceived",
                    [this](std::string_view json) { OnNativeMessageReceived(json); });
    static const TranslationStrings kNoKeys;
    nativeInterface.OnOrrinLoaded(TranslationStrings_ ? *TranslationStrings_ : kNoKeys);
}

void BootstrapScene::OnNativeMessageReceived(std::string_view json) {
    Veranto::Logger::Log("Received message from native: " + std::string(json));
    IncomingMessage message(json);
    NativeMessage probe;
    std::string error;
    if (!ReadNativeMessage(message.document(), probe, error)) {
        player().LogError("BootstrapScene: unreadable message: " + error);
        return;
    }
    if (probe.Type == NativeMessage::TYPE_BOOTSTRAP_SENSOR) {
        StartSensorCapture();
    } else {
        StartArCapture();
    }
}

void BootstrapScene::StartArCapture() {
    player().LoadScene(kArCaptureScene);
}

void BootstrapScene::StartSensorCapture() {
    player().LoadScene(kSensorCaptureScene);
}

}  // namespace orrin
