#include "scenes/ArNativeMessageReceiver.h"

#include <optional>
#include <string>

#include "bridge/ConfigManager.h"
#include "bridge/messages/IncomingMessage.h"
#include "bridge/messages/InitConfigMessage.h"
#include "bridge/veranto/Logger.h"
#include "capture/ArManager.h"
#include "sensor/SensorCaptureManager.h"

namespace orrin {

void ArNativeMessageReceiver::Awake() {
    Singleton::Awake();
    if (!ArManager && !SensorCaptureManager) {
        player().LogError(
            "ArNativeMessageReceiver: the scene left unset: ArManager or SensorCaptureManager");
    }
    ExposeOperation("OnNativeMessageReceived",
                    [this](std::string_view message) { return OnNativeMessageReceived(message); });
}

platform::OperationResult ArNativeMessageReceiver::OnNativeMessageReceived(
    std::string_view message) {
    using platform::OperationResult;
    // One of the two is set, by the scene's capture mode; with neither, nobody can act on it.
    if (orrin::ArManager* arManager = ArManager.get()) {
        IncomingMessage parsed(message);
        std::optional<NativeMessage> probe =
            arManager->OnNativeMessageReceived(parsed.document(), message);
        if (!probe) {
            return OperationResult::Unreadable;
        }
        if (probe->Type != NativeMessage::TYPE_CONFIG_INIT) {
            return OperationResult::Done;
        }
        InitConfigMessage init;
        std::string error;
        if (!ReadInitConfigMessage(parsed.document(), init, error)) {
            player().LogError("ArNativeMessageReceiver: unreadable session config: " + error);
            return OperationResult::Unreadable;
        }
        ArCaptureConfig& config = *ConfigManager::Current();
        // The host can only narrow what the device allows: both must support the depth capture.
        config.AiConfig.IsLidarPrototypeEnabled =
            config.AiConfig.IsLidarPrototypeEnabled && init.IsLidarCompatible;
        config.CanInsertAnnotatedObjects = init.CanInsertObjects;
        Veranto::Logger::Log("Session config: " + std::string(message));
        return OperationResult::Done;
    }
    if (orrin::SensorCaptureManager* sensorManager = SensorCaptureManager.get()) {
        IncomingMessage parsed(message);
        return sensorManager->OnNativeMessageReceived(parsed.document())
                   ? OperationResult::Done
                   : OperationResult::Unreadable;
    }
    player().LogDevelopmentWarning(
        "ArNativeMessageReceiver: no capture controller in this scene; the message is dropped.");
    return OperationResult::Done;
}

}  // namespace orrin
