/*
 * Reads a typed message holding a translation map, using exact member names.
 */
#include "bridge/messages/TranslationsNativeMessage.h"

#include "bridge/messages/MessageReader.h"
#include "platform/json/JsonReader.h"

namespace orrin {

bool ReadTranslationsNativeMessage(const platform::JsonDocument& document,
                                   TranslationsNativeMessage& out, std::string& error) {
    // The old map goes with the rest of the record, so texts from an earlier read do not mix with
    // new ones.
    out = TranslationsNativeMessage{};
    platform::JsonReader reader(document, platform::JsonReadMode::Exact);
    ReadNativeMessageMembers(reader, out);
    reader.Member("Translations", out.Translations);
    return FinishRecord(reader, "TranslationsNativeMessage", error);
}

}  // namespace orrin
