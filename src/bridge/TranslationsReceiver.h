#pragma once

#include <string_view>

#include "platform/scene/OperationResult.h"

namespace orrin {

// Reads the host's translations map and hands it to the translation service; the one reading
// that both capture controllers share.
class TranslationsReceiver {
public:
    // Unreadable, with one error line naming `receiver`, when the text is not a map of texts;
    // Refused when the scene has no translation service.
    static platform::OperationResult Receive(std::string_view json, std::string_view receiver);
};

}  // namespace orrin
