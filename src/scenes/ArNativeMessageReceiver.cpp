/*
 * Receives messages from the native host and passes them to whichever capture controller is in the
 * scene. The AR controller is looked up first, and the sensor controller is tried only when there
 * is none. For AR, a session config message is also applied to the shared capture configuration
 * after the controller has had it. The result tells the caller whether the message could be read.
 */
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
    ExposeOperation("OnNativeMessageReceived",
                    [this](std::string_view message) { return OnNativeMessageReceived(message); });
}

platform::OperationResult ArNativeMessageReceiver::OnNativeMessageReceived(
    std::string_view message) {
    using platform::OperationResult;
    if (ArManager* arManager = ArManager::Find()) {
        IncomingMessage parsed(message);
        // The controller sees each message first, whatever its type; an empty result means it
        // could not be read, and the configuration is then left alone.
        std::optional<NativeMessage> probe =
            arManager->OnNativeMessageReceived(parsed.document(), message);
        if (!probe) {
            return OperationResult::Unreadable;
        }
        // Other message types need nothing more here, as the controller has already had them.
        if (probe->Type != NativeMessage::TYPE_CONFIG_INIT) {
            return OperationResult::Done;
        }
        InitConfigMessage init;
        std::string error;
        if (!ReadInitConfigMessage(parsed.document(), init, error)) {
            player().LogError("ArNativeMessageReceiver: unreadable session config: " + error);
            return OperationResult::Unreadable;
        }
        ArCaptureConfig& config = *ConfigManager::Instance().CaptureConfig;
        // The host can only narrow what the device allows: both must support the depth capture.
        config.AiConfig.IsLidarPrototypeEnabled =
            config.AiConfig.IsLidarPrototypeEnabled && init.IsLidarCompatible;
        // Unlike the lidar flag, this one is simply replaced by the host's value.
        config.CanInsertAnnotatedObjects = init.CanInsertObjects;
        Veranto::Logger::Log("Session config: " + std::string(message));
        return OperationResult::Done;
    }
    if (SensorCaptureManager* sensorManager = SensorCaptureManager::Find()) {
        IncomingMessage parsed(message);
        return sensorManager->OnNativeMessageReceived(parsed.document())
                   ? OperationResult::Done
                   : OperationResult::Unreadable;
    }
    // Neither capture controller is here: nobody can act on the message.
    player().LogDevelopmentWarning(
        "ArNativeMessageReceiver: no capture controller in this scene; the message is dropped.");
    return OperationResult::Done;
}

}  // namespace orrin
