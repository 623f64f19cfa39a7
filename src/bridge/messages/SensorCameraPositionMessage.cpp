/*
 * Reads a camera pose into a record set back to its defaults, using a tolerant reader.
 */
#include "bridge/messages/SensorCameraPositionMessage.h"

#include "bridge/messages/MessageReader.h"
#include "platform/json/JsonReader.h"

namespace orrin {

bool ReadSensorCameraPositionMessage(const platform::JsonDocument& document,
                                     SensorCameraPositionMessage& out, std::string& error) {
    out = SensorCameraPositionMessage{};
    // The mode also silences FinishRecord's warning about unknown members, which is given for
    // exact readers only, so a misspelt member here goes unreported.
    platform::JsonReader reader(document, platform::JsonReadMode::Tolerant);
    ReadNativeMessageMembers(reader, out);
    reader.Member("CameraPosition", out.CameraPosition);
    reader.Member("CameraRotation", out.CameraRotation);
    reader.Member("IsClosedDriftProcessed", out.IsClosedDriftProcessed);
    return FinishRecord(reader, "SensorCameraPositionMessage", error);
}

}  // namespace orrin
