/*
 * Reads the camera optics into a record set back to its defaults, using a tolerant reader.
 */
#include "bridge/messages/SensorConfigMessage.h"

#include "bridge/messages/MessageReader.h"
#include "platform/json/JsonReader.h"

namespace orrin {

bool ReadSensorConfigMessage(const platform::JsonDocument& document, SensorConfigMessage& out,
                             std::string& error) {
    // An optic value absent from the text stays 0 and the read can still succeed, so code that
    // divides by a focal length or sensor size must allow for 0.
    out = SensorConfigMessage{};
    platform::JsonReader reader(document, platform::JsonReadMode::Tolerant);
    ReadNativeMessageMembers(reader, out);
    reader.Member("CeilingHeight", out.CeilingHeight);
    reader.Member("FovX", out.FovX);
    reader.Member("FovY", out.FovY);
    reader.Member("FocalLength", out.FocalLength);
    reader.Member("SensorSizeX", out.SensorSizeX);
    reader.Member("SensorSizeY", out.SensorSizeY);
    return FinishRecord(reader, "SensorConfigMessage", error);
}

}  // namespace orrin
