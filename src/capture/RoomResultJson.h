#pragma once

#include <string>

#include "platform/json/JsonWriter.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace orrin {

class CloseRoomData;
class WallItem;
struct CaptureCornerAttribute;
struct DataCollectionPlane;
struct PhotoAnnotation;
struct SpacePosition;

// The room result's text, which hosts parse: compact (no white space), every record's members
// in declaration order under their declared names, vectors as {"x","y"[,"z"]}, rotations as
// {"x","y","z","w","eulerAngles":{...}}, enumerations as integers, a missing string as null and a
// missing list as []. Floats follow the writer's float rules (JsonWriter::Float).
//
// Each Write puts one value where the writer expects the next one (the top level, an array
// element, or after a Key), so the records can also be written inside other documents.

// The whole document. Reusing one writer (Clear() between rooms) keeps its buffer.
std::string ToJson(const CloseRoomData& room);

void Write(platform::JsonWriter& writer, const CloseRoomData& room);
void Write(platform::JsonWriter& writer, const CaptureCornerAttribute& corner);
void Write(platform::JsonWriter& writer, const WallItem& item);
void Write(platform::JsonWriter& writer, const DataCollectionPlane& plane);
void Write(platform::JsonWriter& writer, const SpacePosition& pose);
void Write(platform::JsonWriter& writer, const PhotoAnnotation& photo);

void Write(platform::JsonWriter& writer, const platform::Vec2& value);
void Write(platform::JsonWriter& writer, const platform::Vec3& value);
void Write(platform::JsonWriter& writer, const platform::Quat& value);

}  // namespace orrin
