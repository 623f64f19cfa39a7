#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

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

// Ends the reading of one record: reader.Finish(error), and then, in a development build, one
// warning line naming the members of the text that no exact reader of `record` knows (a host
// that misspells a member learns it at once; release builds stay silent, since ignoring unknown
// members is the protocol's tolerance). Every record reader ends with it.
bool FinishRecord(const platform::JsonReader& reader, std::string_view record, std::string& error);

// Watches every FinishRecord of the current player: the record's name and the members its reader
// asked for. Tools and tests list the records' members with it; an empty observer stops it.
using RecordObserver =
    std::function<void(std::string_view record, std::span<const std::string_view> members)>;
void SetRecordObserver(RecordObserver observer);

// The probe every receiver runs first, to learn "Type" (exact reading). A text without "Type"
// reads as type 0.
bool ReadNativeMessage(const platform::JsonDocument& document, NativeMessage& out,
                       std::string& error);

// A message that is a bare NativeMessage (types 3, 4, 100, 101): the probe, read as a record of
// its own so that its unknown members are reported like any record's.
bool ReadBareNativeMessage(const platform::JsonDocument& document, NativeMessage& out,
                           std::string& error);

// Type 2, the user's symbol choice (exact reading).
bool ReadWallItemCatalogSelection(const platform::JsonDocument& document,
                                  WallItemCatalogSelection& out, std::string& error);

// The argument of OnTranslationsReady: a bare JSON object whose every member is a translation key,
// exactly as written, with its text. A value that is not a string makes the whole map unreadable.
bool ReadTranslationsMap(const platform::JsonDocument& document,
                         std::map<std::string, std::string>& out, std::string& error);

}  // namespace orrin
