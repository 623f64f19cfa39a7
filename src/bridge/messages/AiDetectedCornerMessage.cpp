/*
 * Fills one corner record from a parsed host text: the record is emptied field by field, one
 * exact-name reader is asked for each member, and FinishRecord decides whether the result may be
 * used.
 */
#include "bridge/messages/AiDetectedCornerMessage.h"

#include "bridge/messages/MessageReader.h"
#include "platform/json/JsonReader.h"

namespace orrin {

bool ReadAiDetectedCornerMessage(const platform::JsonDocument& document,
                                 AiDetectedCornerMessage& out, std::string& error) {
    // Only the base part is assigned whole. Assigning a fresh record would replace the vectors and
    // lose the storage that clear() keeps. A field added to the record needs its own reset here,
    // or the previous frame's value could survive.
    static_cast<NativeMessage&>(out) = NativeMessage{};
    out.ListCorners.clear();
    out.ListPointClouds.clear();
    out.ListCornerPointClouds.clear();
    out.ListCornerIntersections.clear();
    out.OriginalImageWidth = 0.0f;
    out.OriginalImageHeight = 0.0f;
    out.ContextAwarenessClassification.clear();

    platform::JsonReader reader(document, platform::JsonReadMode::Exact);
    ReadNativeMessageMembers(reader, out);
    reader.Member("ListCorners", out.ListCorners);
    reader.Member("ListPointClouds", out.ListPointClouds);
    reader.Member("ListCornerPointClouds", out.ListCornerPointClouds);
    reader.Member("ListCornerIntersections", out.ListCornerIntersections);
    reader.Member("OriginalImageWidth", out.OriginalImageWidth);
    reader.Member("OriginalImageHeight", out.OriginalImageHeight);
    reader.Member("ContextAwarenessClassification", out.ContextAwarenessClassification);
    return FinishRecord(reader, "AiDetectedCornerMessage", error);
}

}  // namespace orrin
