#include "sim/RoomResult.h"

#include <simdjson.h>

namespace orrin::sim {

namespace {

bool ReadVector(simdjson::dom::element value, Vec3& out) {
    return value["x"].get_double().get(out.x) == simdjson::SUCCESS &&
           value["y"].get_double().get(out.y) == simdjson::SUCCESS &&
           value["z"].get_double().get(out.z) == simdjson::SUCCESS;
}

}  // namespace

bool RoomResult::Parse(std::string_view json, CapturedRoom& room, std::string& error) {
    simdjson::dom::parser parser;
    simdjson::dom::element document;
    const simdjson::padded_string padded(json);
    if (parser.parse(padded).get(document) != simdjson::SUCCESS) {
        error = "the room result is not JSON";
        return false;
    }
    simdjson::dom::array corners;
    CapturedRoom read;
    if (document["ListCorners"].get_array().get(corners) != simdjson::SUCCESS ||
        document["RoomHeight"].get_double().get(read.height) != simdjson::SUCCESS) {
        error = "the room result has no \"ListCorners\" or \"RoomHeight\"";
        return false;
    }
    for (simdjson::dom::element corner : corners) {
        CapturedCorner captured;
        simdjson::dom::element position;
        if (corner["Position"].get(position) != simdjson::SUCCESS ||
            !ReadVector(position, captured.position) ||
            corner["IsStartingDoor"].get_bool().get(captured.isStartingDoor) != simdjson::SUCCESS ||
            corner["IsEndingDoor"].get_bool().get(captured.isEndingDoor) != simdjson::SUCCESS) {
            error = "a corner of the room result lacks \"Position\" or its door flags";
            return false;
        }
        read.corners.push_back(captured);
    }
    simdjson::dom::array items;
    if (document["ListWallItems"].get_array().get(items) == simdjson::SUCCESS) {
        for (simdjson::dom::element item : items) {
            CapturedWallItem captured;
            simdjson::dom::element start;
            simdjson::dom::element end;
            int64_t type = 0;
            std::string_view subtype;
            std::string_view guid;
            if (item["StartCorner"].get(start) != simdjson::SUCCESS ||
                !ReadVector(start, captured.start) ||
                item["EndCorner"].get(end) != simdjson::SUCCESS || !ReadVector(end, captured.end) ||
                item["Type"].get_int64().get(type) != simdjson::SUCCESS ||
                item["IsManuallyMade"].get_bool().get(captured.manuallyMade) != simdjson::SUCCESS ||
                item["HasBeenConfirmed"].get_bool().get(captured.confirmed) != simdjson::SUCCESS) {
                error = "a wall item of the room result lacks its corners, \"Type\" or its flags";
                return false;
            }
            // The symbol and the id are for reading only: null or missing is kept as "".
            if (item["Subtype"].get_string().get(subtype) == simdjson::SUCCESS) {
                captured.subtype = subtype;
            }
            if (item["Guid"].get_string().get(guid) == simdjson::SUCCESS) {
                captured.guid = guid;
            }
            captured.type = static_cast<int>(type);
            read.wallItems.push_back(std::move(captured));
        }
    }
    simdjson::dom::array photos;
    if (document["ListPhotoAnnotations"].get_array().get(photos) == simdjson::SUCCESS) {
        for (simdjson::dom::element photo : photos) {
            CapturedPhoto captured;
            simdjson::dom::element position;
            simdjson::dom::element rotation;
            std::string_view path;
            if (photo["Position"].get(position) != simdjson::SUCCESS ||
                !ReadVector(position, captured.position) ||
                photo["Rotation"].get(rotation) != simdjson::SUCCESS ||
                !ReadVector(rotation, captured.rotation) ||
                photo["Path"].get_string().get(path) != simdjson::SUCCESS) {
                error = "a photo of the room result lacks \"Position\", \"Rotation\" or \"Path\"";
                return false;
            }
            captured.path = path;
            read.photos.push_back(std::move(captured));
        }
    }
    room = std::move(read);
    return true;
}

}  // namespace orrin::sim
