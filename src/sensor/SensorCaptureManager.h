#pragma once

#include <memory>
#include <string_view>

#include "bridge/Singleton.h"

namespace orrin::platform {
class JsonDocument;
}

namespace orrin {

struct SensorCameraPositionMessage;
struct SensorCornerAddedMessage;
struct SensorListCornersMessage;
struct SensorConfigMessage;

// The sensor capture's controller. So far: its message dispatcher and its translations entry;
// what each message does comes with the sensor capture itself.
class SensorCaptureManager : public Veranto::Tools::Singleton<SensorCaptureManager> {
public:
    void OnTranslationsReady(std::string_view json);
    // The sensor dispatcher over an already parsed host text. False when the text, or the record
    // its type names, could not be read (one error line, nothing acted on).
    bool OnNativeMessageReceived(const platform::JsonDocument& document);

    // While false, lists of corrected corners (type 8) are not even read.
    bool isCornerUpdateEnabled = true;

    void OnCameraPositionMessage(const SensorCameraPositionMessage& message);
    void OnCornerAddedMessage(const SensorCornerAddedMessage& message);
    void OnListCornersMessage(const SensorListCornersMessage& message);
    void OnSensorConfigMessage(const SensorConfigMessage& message);

    // The exit control's entries; the sensor capture's corners come with the sensor capture.
    int GetCornersCount() const { return 0; }
    void OnExitClick() {}

protected:
    // Replaces the singleton's registration: the sensor controller is found by lookup.
    void Awake() override;
};

}  // namespace orrin
