#pragma once

#include <string_view>

namespace orrin {

// Reads the host's translations map and hands it to the translation service; the one reading
// that both capture controllers share.
class TranslationsReceiver {
public:
    // False, with one error line naming `receiver`, when the text is not a map of texts.
    static bool Receive(std::string_view json, std::string_view receiver);
};

}  // namespace orrin
