#pragma once

#include <string>
#include <vector>

#include "bridge/messages/NativeMessage.h"
#include "platform/math/Vec3.h"

namespace orrin::platform {
class JsonDocument;
}

namespace orrin {

// The host's corrected positions of every corner so far (type 8).
struct SensorListCornersMessage : NativeMessage {
    std::vector<platform::Vec3> ListPositions;  // entry i: the i-th corner
};

// Tolerant reading. The list keeps its capacity across reads into the same record.
bool ReadSensorListCornersMessage(const platform::JsonDocument& document,
                                  SensorListCornersMessage& out, std::string& error);

}  // namespace orrin
