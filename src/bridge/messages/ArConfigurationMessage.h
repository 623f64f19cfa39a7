#pragma once

#include <string>

#include "bridge/messages/NativeMessage.h"

namespace orrin::platform {
class JsonDocument;
}

namespace orrin {

// Settings the host sends to OnConfigMessageReceived, whatever its type code.
struct ArConfigurationMessage : NativeMessage {
    // Named as hosts send it, misspelling included.
    bool IsUsingUsElecticalSymbols = false;
};

// Exact reading.
bool ReadArConfigurationMessage(const platform::JsonDocument& document, ArConfigurationMessage& out,
                                std::string& error);

}  // namespace orrin
