#pragma once

#include <string>

#include "bridge/messages/NativeMessage.h"

namespace orrin::platform {
class JsonDocument;
}

namespace orrin {

// The host's capture configuration for the AR capture scene (type 6 there).
struct InitConfigMessage : NativeMessage {
    bool IsLidarCompatible = false;
    bool CanInsertObjects = false;
};

// Exact reading: "isLidarCompatible" is not "IsLidarCompatible".
bool ReadInitConfigMessage(const platform::JsonDocument& document, InitConfigMessage& out,
                           std::string& error);

}  // namespace orrin
