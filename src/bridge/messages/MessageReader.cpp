#include "bridge/messages/MessageReader.h"

#include "platform/json/JsonDocument.h"
#include "platform/json/JsonReader.h"
#include "steps/WallItemCatalogSelection.h"

namespace orrin {

using platform::JsonReader;
using platform::JsonReadMode;

void ReadNativeMessageMembers(JsonReader& reader, NativeMessage& out) {
    reader.Member("Id", out.Id);
    reader.Member("Timestamp", out.Timestamp);
    reader.Member("Type", out.Type);
}

bool ReadNativeMessage(const platform::JsonDocument& document, NativeMessage& out,
                       std::string& error) {
    out = NativeMessage{};
    JsonReader reader(document, JsonReadMode::Exact);
    ReadNativeMessageMembers(reader, out);
    return reader.Finish(error);
}

bool ReadWallItemCatalogSelection(const platform::JsonDocument& document,
                                  WallItemCatalogSelection& out, std::string& error) {
    out = WallItemCatalogSelection{};
    JsonReader reader(document, JsonReadMode::Exact);
    ReadNativeMessageMembers(reader, out);
    reader.Member("SymbolType", out.SymbolType);
    reader.Member("Subtype", out.Subtype);
    return reader.Finish(error);
}

bool ReadTranslationsMap(const platform::JsonDocument& document,
                         std::map<std::string, std::string>& out, std::string& error) {
    out.clear();
    // Tolerant or not makes no difference here: no member is looked up by name.
    JsonReader reader(document, JsonReadMode::Tolerant);
    reader.AllMembers(out);
    return reader.Finish(error);
}

}  // namespace orrin
