#pragma once

#include <string>

#include "bridge/messages/NativeMessage.h"
#include "platform/math/Vec3.h"

namespace orrin::platform {
class JsonDocument;
}

namespace orrin {

// The pose of the host-tracked camera in the sensor capture scene (type 6 there).
struct SensorCameraPositionMessage : NativeMessage {
    platform::Vec3 CameraPosition;        // metres
    platform::Vec3 CameraRotation;        // Euler angles, degrees
    bool IsClosedDriftProcessed = false;  // the host has processed the closing of the loop
};

// Tolerant reading.
bool ReadSensorCameraPositionMessage(const platform::JsonDocument& document,
                                     SensorCameraPositionMessage& out, std::string& error);

}  // namespace orrin
