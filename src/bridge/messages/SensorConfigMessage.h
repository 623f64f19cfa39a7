#pragma once

#include <string>

#include "bridge/messages/NativeMessage.h"

namespace orrin::platform {
class JsonDocument;
}

namespace orrin {

// The host camera's optics, for the sensor capture's virtual camera (type 9).
struct SensorConfigMessage : NativeMessage {
    float CeilingHeight = 0.0f;  // carried along, not used
    float FovX = 0.0f;
    float FovY = 0.0f;
    float FocalLength = 0.0f;
    float SensorSizeX = 0.0f;
    float SensorSizeY = 0.0f;
};

// Tolerant reading.
bool ReadSensorConfigMessage(const platform::JsonDocument& document, SensorConfigMessage& out,
                             std::string& error);

}  // namespace orrin
