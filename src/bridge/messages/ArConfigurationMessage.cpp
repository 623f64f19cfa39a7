/*
 * Reads the host's settings into a record set back to its defaults, using exact member names.
 */
#include "bridge/messages/ArConfigurationMessage.h"

#include "bridge/messages/MessageReader.h"
#include "platform/json/JsonReader.h"

namespace orrin {

bool ReadArConfigurationMessage(const platform::JsonDocument& document, ArConfigurationMessage& out,
                                std::string& error) {
    out = ArConfigurationMessage{};
    platform::JsonReader reader(document, platform::JsonReadMode::Exact);
    ReadNativeMessageMembers(reader, out);
    // A host that sends the corrected spelling leaves this flag false, and a development build
    // then names that member in a warning.
    reader.Member("IsUsingUsElecticalSymbols", out.IsUsingUsElecticalSymbols);
    return FinishRecord(reader, "ArConfigurationMessage", error);
}

}  // namespace orrin
