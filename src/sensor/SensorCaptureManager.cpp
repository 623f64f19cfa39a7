/*
 * Receives the host's calls for the sensor capture and passes each message to the handler for its
 * type. Awake exposes the operations the host can call by name. OnNativeMessageReceived takes a
 * parsed document, reads its type, reads it again as the record for that type, and then calls the
 * matching handler. Errors are logged and reported through the return value.
 */
#include "sensor/SensorCaptureManager.h"

#include <string>

#include "bridge/TranslationsReceiver.h"
#include "bridge/messages/MessageReader.h"
#include "bridge/messages/SensorCameraPositionMessage.h"
#include "bridge/messages/SensorConfigMessage.h"
#include "bridge/messages/SensorCornerAddedMessage.h"
#include "bridge/messages/SensorListCornersMessage.h"

namespace orrin {

void SensorCaptureManager::Awake() {
    // The lambda holds `this`, so the operation may be called only while the manager exists.
    ExposeOperation("OnTranslationsReady", [this](std::string_view json) {
        const platform::OperationResult result =
            TranslationsReceiver::Receive(json, "SensorCaptureManager");
        // The follow-up runs only when the receiver accepted the text; any other result goes back
        // to the caller unchanged.
        if (result == platform::OperationResult::Done) {
            OnTranslationsReady(json);
        }
        return result;
    });
    ExposeOperation("OnExitClick", [this](std::string_view) {
        player().LogDevelopmentWarning(
            "SensorCaptureManager: OnExitClick does nothing yet: the sensor capture has no exit.");
        OnExitClick();
        return platform::OperationResult::Done;
    });
}

void SensorCaptureManager::OnTranslationsReady(std::string_view /*json*/) {
    // The texts are in the translation service already; the sensor capture's own follow-up comes
    // with its controller.
}

bool SensorCaptureManager::OnNativeMessageReceived(const platform::JsonDocument& document) {
    // First pass: only the common part is read, to learn the type. If that fails there is no type
    // to choose by, so the method stops here.
    NativeMessage probe;
    std::string error;
    if (!ReadNativeMessage(document, probe, error)) {
        player().LogError("SensorCaptureManager: unreadable message: " + error);
        return false;
    }
    bool readable = true;
    // Second pass, shared by all types. The caller passes an empty record, the function that fills
    // it and the member function that takes it, so a new message type needs one more case with
    // these three.
    auto readAndHandle = [&](auto record, auto read, auto handle) {
        if (!read(document, record, error)) {
            player().LogError("SensorCaptureManager: unreadable message of type " +
                              std::to_string(probe.Type) + ": " + error);
            readable = false;
            // This leaves only the lambda, so `readable` carries the failure out to the method's
            // result. The handler is not called with a half-read record.
            return;
        }
        (this->*handle)(record);
    };
    switch (probe.Type) {
        case NativeMessage::TYPE_SENSOR_CAMERA_POSITION:
            readAndHandle(SensorCameraPositionMessage{}, &ReadSensorCameraPositionMessage,
                          &SensorCaptureManager::OnCameraPositionMessage);
            break;
        case NativeMessage::TYPE_SENSOR_CORNER_ADDED:
            readAndHandle(SensorCornerAddedMessage{}, &ReadSensorCornerAddedMessage,
                          &SensorCaptureManager::OnCornerAddedMessage);
            break;
        case NativeMessage::TYPE_SENSOR_LIST_CORNERS:
            // With updates switched off the list is skipped and the result stays true, so even a
            // malformed list is not reported.
            if (isCornerUpdateEnabled) {
                readAndHandle(SensorListCornersMessage{}, &ReadSensorListCornersMessage,
                              &SensorCaptureManager::OnListCornersMessage);
            }
            break;
        case NativeMessage::TYPE_SENSOR_CONFIG:
            readAndHandle(SensorConfigMessage{}, &ReadSensorConfigMessage,
                          &SensorCaptureManager::OnSensorConfigMessage);
            break;
        default:
            // An unknown type is not a failure: it leaves a development warning and the method
            // still returns true.
            player().LogDevelopmentWarning("SensorCaptureManager: message type " +
                                           std::to_string(probe.Type) +
                                           " is not a message of the sensor capture; it is "
                                           "ignored.");
            break;
    }
    return readable;
}

// The handlers below act with the sensor capture's camera and corners, which come later.
void SensorCaptureManager::OnCameraPositionMessage(const SensorCameraPositionMessage&) {}
void SensorCaptureManager::OnCornerAddedMessage(const SensorCornerAddedMessage&) {}
void SensorCaptureManager::OnListCornersMessage(const SensorListCornersMessage&) {}
void SensorCaptureManager::OnSensorConfigMessage(const SensorConfigMessage&) {}

}  // namespace orrin
