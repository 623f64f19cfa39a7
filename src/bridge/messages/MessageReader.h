#pragma once

#include <map>
#include <string>

#include "bridge/messages/NativeMessage.h"

namespace orrin::platform {
class JsonDocument;
class JsonReader;
}  // namespace orrin::platform

namespace orrin {

struct WallItemCatalogSelection;

// Every Read* function of the message records follows one shape: it reads the record from a parsed
// host text, resetting `out` first (a record reused from message to message keeps only its lists'
// capacity, never their contents), and returns true; or returns false with the reason in `error`,
// in which case `out` holds a partial read that must not be acted on. A document whose parse
// failed reads as a failure with the parse error.

// The members every typed record starts with: "Id", "Timestamp" and "Type".
void ReadNativeMessageMembers(platform::JsonReader& reader, NativeMessage& out);

// The probe every receiver runs first, to learn "Type" (exact reading). A text without "Type"
// reads as type 0.
bool ReadNativeMessage(const platform::JsonDocument& document, NativeMessage& out,
                       std::string& error);

// Type 2, the user's symbol choice (exact reading).
bool ReadWallItemCatalogSelection(const platform::JsonDocument& document,
                                  WallItemCatalogSelection& out, std::string& error);

// The argument of OnTranslationsReady: a bare JSON object whose every member is a translation key,
// exactly as written, with its text. A value that is not a string makes the whole map unreadable.
bool ReadTranslationsMap(const platform::JsonDocument& document,
                         std::map<std::string, std::string>& out, std::string& error);

}  // namespace orrin
