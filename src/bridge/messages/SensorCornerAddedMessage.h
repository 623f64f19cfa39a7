#pragma once

#include <cstdint>
#include <string>

#include "bridge/messages/NativeMessage.h"
#include "platform/math/Vec3.h"

namespace orrin::platform {
class JsonDocument;
}

namespace orrin {

// A corner the host's sensor has measured (type 7).
struct SensorCornerAddedMessage : NativeMessage {
    platform::Vec3 Position;
    int32_t Status = 0;  // the host's outcome code
    bool IsDoor = false;
};

// Tolerant reading.
bool ReadSensorCornerAddedMessage(const platform::JsonDocument& document,
                                  SensorCornerAddedMessage& out, std::string& error);

}  // namespace orrin
