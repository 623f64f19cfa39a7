#include "capture/RoomResultJson.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "bridge/CaptureCornerAttribute.h"
#include "bridge/DataCollectionPlane.h"
#include "bridge/WallItem.h"
#include "capture/CloseRoomData.h"
#include "capture/PhotoAnnotation.h"
#include "capture/SpacePosition.h"

namespace orrin {

namespace {

using platform::JsonWriter;

// Room results run to tens of kilobytes; one reservation saves the early regrowths.
constexpr std::size_t kTypicalRoomBytes = 16 * 1024;

template <class T>
void WriteList(JsonWriter& writer, const std::vector<T>& list) {
    writer.BeginArray();
    for (const T& element : list) {
        Write(writer, element);
    }
    writer.EndArray();
}

// Vectors and rotations are most of a room's text, so each is written as one spliced value
// instead of member by member: the member names are our own literals (nothing to escape) and
// the numbers come from the writer's own float rules (FormatFloat), so the text is the one
// Key() and Float() would give, without their bookkeeping for every member.
//
// The writer quotes non-finite numbers (JSON has no literal for them). Rather than repeat that
// rule here, an object holding one goes the writer's general way.
class SplicedObject {
public:
    SplicedObject() { text_[0] = '{'; }

    void Number(std::string_view name, float value) {
        if (!Name(name, platform::kNumberBufferSize)) {
            return;
        }
        usable_ = usable_ && std::isfinite(value);
        end_ = platform::FormatFloat(end_, value);
    }
    void BeginNested(std::string_view name) {
        if (Name(name, 1)) {
            *end_++ = '{';
            first_ = true;
        }
    }
    void EndNested() { Close(); }

    // The finished text, or nothing when the general way has to write it.
    std::optional<std::string_view> Finish() {
        Close();
        if (!usable_) {
            return std::nullopt;
        }
        return std::string_view(text_, static_cast<std::size_t>(end_ - text_));
    }

private:
    // Separator, quoted name and colon, with room for `valueRoom` more chars; false (and the
    // object given up) when the buffer can't take them.
    bool Name(std::string_view name, std::size_t valueRoom) {
        if (Room() < name.size() + 4 + valueRoom + kClosingRoom) {
            usable_ = false;
        }
        if (!usable_) {
            return false;
        }
        if (!first_) {
            *end_++ = ',';
        }
        first_ = false;
        *end_++ = '"';
        std::memcpy(end_, name.data(), name.size());
        end_ += name.size();
        *end_++ = '"';
        *end_++ = ':';
        return true;
    }
    void Close() {
        if (usable_) {
            *end_++ = '}';
            first_ = false;
        }
    }
    std::size_t Room() const { return static_cast<std::size_t>(text_ + sizeof(text_) - end_); }

    // Enough for the closing braces of an object and one nested in it.
    static constexpr std::size_t kClosingRoom = 2;

    char text_[512];
    char* end_ = text_ + 1;
    bool first_ = true;
    bool usable_ = true;
};

// The writer's own way, for objects the splice can't take.
struct WriterMembers {
    JsonWriter& writer;

    void Number(std::string_view name, float value) { writer.Member(name, value); }
    void BeginNested(std::string_view name) {
        writer.Key(name);
        writer.BeginObject();
    }
    void EndNested() { writer.EndObject(); }
};

template <class Out>
void Members(Out& out, const platform::Vec2& value) {
    out.Number("x", value.x);
    out.Number("y", value.y);
}

template <class Out>
void Members(Out& out, const platform::Vec3& value) {
    out.Number("x", value.x);
    out.Number("y", value.y);
    out.Number("z", value.z);
}

// The four components as stored, then the same rotation as Euler angles for hosts that think
// in those.
template <class Out>
void Members(Out& out, const platform::Quat& value) {
    out.Number("x", value.x);
    out.Number("y", value.y);
    out.Number("z", value.z);
    out.Number("w", value.w);
    out.BeginNested("eulerAngles");
    Members(out, value.eulerAngles());
    out.EndNested();
}

template <class T>
void WriteNumbers(JsonWriter& writer, const T& value) {
    SplicedObject spliced;
    Members(spliced, value);
    if (const std::optional<std::string_view> text = spliced.Finish()) {
        writer.Raw(*text);
        return;
    }
    WriterMembers general{writer};
    writer.BeginObject();
    Members(general, value);
    writer.EndObject();
}

}  // namespace

std::string ToJson(const CloseRoomData& room) {
    JsonWriter writer;
    writer.Reserve(kTypicalRoomBytes);
    Write(writer, room);
    return writer.Take();
}

void Write(JsonWriter& writer, const CloseRoomData& room) {
    writer.BeginObject();
    writer.Key("ListCorners");
    WriteList(writer, room.ListCorners);
    writer.Key("ListWallItems");
    WriteList(writer, room.ListWallItems);
    writer.Key("ListInsertedItems");
    WriteList(writer, room.ListInsertedItems);
    writer.Member("RoomHeight", room.RoomHeight);
    writer.Key("ListPlanes");
    WriteList(writer, room.ListPlanes);
    writer.Key("ListPhotoAnnotations");
    if (room.ListPhotoAnnotations) {
        WriteList(writer, *room.ListPhotoAnnotations);
    } else {
        // Hosts index into the list without a null check; a capture without photos has none.
        writer.BeginArray();
        writer.EndArray();
    }
    writer.Member("DepthImageWidth", room.DepthImageWidth);
    writer.Member("DepthImageHeight", room.DepthImageHeight);
    writer.EndObject();
}

void Write(JsonWriter& writer, const CaptureCornerAttribute& corner) {
    writer.BeginObject();
    writer.Key("Position");
    Write(writer, corner.Position);
    writer.Member("IsStartingDoor", corner.IsStartingDoor);
    writer.Member("IsEndingDoor", corner.IsEndingDoor);
    writer.EndObject();
}

void Write(JsonWriter& writer, const WallItem& item) {
    writer.BeginObject();
    writer.Key("StartCorner");
    Write(writer, item.StartCorner);
    writer.Key("EndCorner");
    Write(writer, item.EndCorner);
    writer.Member("Type", static_cast<std::int32_t>(item.Type));
    writer.Key("Subtype");
    writer.NullableString(item.Subtype ? std::optional<std::string_view>(*item.Subtype)
                                       : std::nullopt);
    writer.Member("Guid", item.Guid());
    writer.Member("IsManuallyMade", item.IsManuallyMade());
    writer.Member("HasBeenConfirmed", item.HasBeenConfirmed());
    writer.EndObject();
}

void Write(JsonWriter& writer, const DataCollectionPlane& plane) {
    writer.BeginObject();
    writer.Key("Position");
    Write(writer, plane.Position);
    writer.Key("Rotation");
    Write(writer, plane.Rotation);
    writer.Key("Extents");
    Write(writer, plane.Extents);
    writer.Member("Classification", plane.Classification);
    writer.Member("PlaneAlignment", plane.PlaneAlignment);
    writer.Member("IsFloorPlane", plane.IsFloorPlane);
    writer.EndObject();
}

void Write(JsonWriter& writer, const SpacePosition& pose) {
    writer.BeginObject();
    writer.Key("Position");
    Write(writer, pose.Position);
    writer.Key("Rotation");
    Write(writer, pose.Rotation);
    writer.EndObject();
}

void Write(JsonWriter& writer, const PhotoAnnotation& photo) {
    writer.BeginObject();
    writer.Key("Position");
    Write(writer, photo.Position);
    writer.Key("Rotation");
    Write(writer, photo.Rotation);
    writer.Member("Path", photo.Path);
    writer.EndObject();
}

void Write(JsonWriter& writer, const platform::Vec2& value) {
    WriteNumbers(writer, value);
}

void Write(JsonWriter& writer, const platform::Vec3& value) {
    WriteNumbers(writer, value);
}

void Write(JsonWriter& writer, const platform::Quat& value) {
    WriteNumbers(writer, value);
}

}  // namespace orrin
