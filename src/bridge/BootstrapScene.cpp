/*
 * Runs the handshake with the host: Awake exposes the message operation and reports that the
 * module is loaded, and the first message then selects the scene to load. Only the message's type
 * matters here.
 */
#include "bridge/BootstrapScene.h"

#include <string>

#include "bridge/HostInterfaceService.h"
#include "bridge/messages/IncomingMessage.h"
#include "bridge/messages/MessageReader.h"
#include "bridge/veranto/Logger.h"
#include "platform/runtime/Player.h"

namespace orrin {

// The operation is exposed before the host is told, so a host that answers at once finds it in
// place. Without a translation table the host gets an empty one.
void BootstrapScene::Awake() {
    ExposeOperation("OnNativeMessageReceived",
                    [this](std::string_view json) { return OnNativeMessageReceived(json); });
    static const TranslationStrings kNoKeys;
    HostInterfaceService::Get(player())->OnOrrinLoaded(TranslationStrings_ ? *TranslationStrings_
                                                                           : kNoKeys);
}

platform::OperationResult BootstrapScene::OnNativeMessageReceived(std::string_view json) {
    Veranto::Logger::Log("Received message from native: " + std::string(json));
    IncomingMessage message(json);
    NativeMessage probe;
    std::string error;
    // The text was logged above, before this check, so an unreadable message still appears in the
    // log. No scene is loaded for it.
    if (!ReadBareNativeMessage(message.document(), probe, error)) {
        player().LogError("BootstrapScene: unreadable message: " + error);
        return platform::OperationResult::Unreadable;
    }
    if (probe.Type == NativeMessage::TYPE_BOOTSTRAP_SENSOR) {
        StartSensorCapture();
        return platform::OperationResult::Done;
    }
    // An unexpected type, say 7, is only a warning: it still opens the AR capture and returns
    // Done.
    if (probe.Type != NativeMessage::TYPE_BOOTSTRAP_AR) {
        player().LogDevelopmentWarning(
            "BootstrapScene: message type " + std::to_string(probe.Type) +
            " is not a first message (100 opens the AR capture, 101 the sensor capture); "
            "opening the AR capture.");
    }
    StartArCapture();
    return platform::OperationResult::Done;
}

void BootstrapScene::StartArCapture() {
    player().LoadScene(kArCaptureScene);
}

void BootstrapScene::StartSensorCapture() {
    player().LoadScene(kSensorCaptureScene);
}

}  // namespace orrin
