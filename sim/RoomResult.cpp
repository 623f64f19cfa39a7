/*
 * Turns the JSON text of a captured room into a CapturedRoom with simdjson's DOM. A lookup there
 * yields a value or an error code, so a missing member and one of the wrong type are refused
 * alike. The room is built in a local and moved out at the end, so a refusal halfway through the
 * corners leaves the caller's room as it was.
 */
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
    // simdjson reads in blocks that may run past the end of the text, so it is copied into a
    // buffer with the padding the parser needs.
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
    // An empty "ListCorners" is accepted and gives a room without corners.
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
    room = std::move(read);
    return true;
}

}  // namespace orrin::sim
