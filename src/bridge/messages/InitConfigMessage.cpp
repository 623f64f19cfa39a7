/*
 * Reads the capture configuration into a record set back to its defaults, using exact member
 * names.
 */
#include "bridge/messages/InitConfigMessage.h"

#include "bridge/messages/MessageReader.h"
#include "platform/json/JsonReader.h"

namespace orrin {

bool ReadInitConfigMessage(const platform::JsonDocument& document, InitConfigMessage& out,
                           std::string& error) {
    // Resetting first means a flag absent from the text reads as false, not as the previous
    // configuration's value.
    out = InitConfigMessage{};
    platform::JsonReader reader(document, platform::JsonReadMode::Exact);
    ReadNativeMessageMembers(reader, out);
    reader.Member("IsLidarCompatible", out.IsLidarCompatible);
    reader.Member("CanInsertObjects", out.CanInsertObjects);
    return FinishRecord(reader, "InitConfigMessage", error);
}

}  // namespace orrin
