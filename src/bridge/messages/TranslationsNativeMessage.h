#pragma once

#include <map>
#include <string>

#include "bridge/messages/NativeMessage.h"

namespace orrin::platform {
class JsonDocument;
}

namespace orrin {

// Translations wrapped in a typed message (type 0). No receiver takes this form; the texts come
// as a bare map through OnTranslationsReady (ReadTranslationsMap).
struct TranslationsNativeMessage : NativeMessage {
    std::map<std::string, std::string> Translations;
};

// Exact reading of the members; the keys inside "Translations" are taken exactly as written and
// every value must be a string.
bool ReadTranslationsNativeMessage(const platform::JsonDocument& document,
                                   TranslationsNativeMessage& out, std::string& error);

}  // namespace orrin
