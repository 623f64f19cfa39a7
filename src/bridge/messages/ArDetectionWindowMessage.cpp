/*
 * Reads a detection answer into a record set back to its defaults, and derives the item's bottom
 * corner from it once the caller supplies a floor plane.
 */
#include "bridge/messages/ArDetectionWindowMessage.h"

#include "bridge/messages/MessageReader.h"
#include "platform/json/JsonReader.h"

namespace orrin {

platform::Vec3 ArDetectionWindowMessage::GetBottomVector(
    const platform::Transform* primaryPlane) const {
    // Only the height is replaced. With BottomY 0.12 and a plane at -1.4, a door gets -1.4, while
    // a window, or a door without a plane, keeps 0.12.
    const float y = (IsDoor && primaryPlane != nullptr) ? primaryPlane->position().y : BottomY;
    return {BottomX, y, BottomZ};
}

bool ReadArDetectionWindowMessage(const platform::JsonDocument& document,
                                  ArDetectionWindowMessage& out, std::string& error) {
    // This also empties WallItemId, so an id from an earlier answer cannot pass to the next item.
    out = ArDetectionWindowMessage{};
    platform::JsonReader reader(document, platform::JsonReadMode::Exact);
    ReadNativeMessageMembers(reader, out);
    reader.Member("HasDetectedSomething", out.HasDetectedSomething);
    reader.Member("TopX", out.TopX);
    reader.Member("TopY", out.TopY);
    reader.Member("TopZ", out.TopZ);
    reader.Member("BottomX", out.BottomX);
    reader.Member("BottomY", out.BottomY);
    reader.Member("BottomZ", out.BottomZ);
    // These six keys start in lower case, unlike the others, and exact reading needs them so.
    reader.Member("topLeftX", out.topLeftX);
    reader.Member("topLeftY", out.topLeftY);
    reader.Member("bottomRightX", out.bottomRightX);
    reader.Member("bottomRightY", out.bottomRightY);
    reader.Member("width", out.width);
    reader.Member("height", out.height);
    reader.Member("Index", out.Index);
    reader.Member("IsDoor", out.IsDoor);
    reader.Member("ObjectType", out.ObjectType);
    reader.Member("SubType", out.SubType);
    reader.Member("WallItemId", out.WallItemId);
    return FinishRecord(reader, "ArDetectionWindowMessage", error);
}

}  // namespace orrin
