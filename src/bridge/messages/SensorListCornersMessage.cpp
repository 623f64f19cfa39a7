/*
 * Reads the full list of corner positions into a reusable record, using a tolerant reader.
 */
#include "bridge/messages/SensorListCornersMessage.h"

#include "bridge/messages/MessageReader.h"
#include "platform/json/JsonReader.h"

namespace orrin {

bool ReadSensorListCornersMessage(const platform::JsonDocument& document,
                                  SensorListCornersMessage& out, std::string& error) {
    // The base and the list are reset separately, because assigning a fresh record would discard
    // the list's storage.
    static_cast<NativeMessage&>(out) = NativeMessage{};
    out.ListPositions.clear();
    platform::JsonReader reader(document, platform::JsonReadMode::Tolerant);
    ReadNativeMessageMembers(reader, out);
    reader.Member("ListPositions", out.ListPositions);
    return FinishRecord(reader, "SensorListCornersMessage", error);
}

}  // namespace orrin
