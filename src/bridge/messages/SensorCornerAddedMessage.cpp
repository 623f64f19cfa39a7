/*
 * Reads one measured corner into a record set back to its defaults, using a tolerant reader.
 */
#include "bridge/messages/SensorCornerAddedMessage.h"

#include "bridge/messages/MessageReader.h"
#include "platform/json/JsonReader.h"

namespace orrin {

bool ReadSensorCornerAddedMessage(const platform::JsonDocument& document,
                                  SensorCornerAddedMessage& out, std::string& error) {
    out = SensorCornerAddedMessage{};
    platform::JsonReader reader(document, platform::JsonReadMode::Tolerant);
    ReadNativeMessageMembers(reader, out);
    reader.Member("Position", out.Position);
    // The code is stored without a range check, and an absent one cannot be told from a sent 0.
    reader.Member("Status", out.Status);
    reader.Member("IsDoor", out.IsDoor);
    return FinishRecord(reader, "SensorCornerAddedMessage", error);
}

}  // namespace orrin
