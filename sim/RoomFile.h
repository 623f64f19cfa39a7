#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sim/Room.h"

namespace orrin::sim {

// Reads rooms: from a JSON file, from text, or one of the rooms built into the simulator.
// Every refusal is one line, "<file>: <member>: <problem>", and leaves the room untouched.
//
// The format: {"name": text, "height": metres, "corners": [[x, z], ...] (the floor polygon,
// counter-clockwise seen from above, at least 3 corners, no crossing walls), "openings": [{"kind":
// "door" | "double_door" | "window" | "outlet" | "heater", "wall": index, "offset": metres,
// "width": metres, "bottom": metres, "top": metres, "symbol": a key of the kind's catalogue},
// ...], "tables": [{"corners": [[x, z], ...], "top": metres}], "start": {"x": metres, "z":
// metres, "eye": metres}}. "openings", "tables" and an opening's "symbol" may be left out; no
// other member is allowed.
class RoomFile {
public:
    static bool Load(const std::string& path, Room& room, std::string& error);
    // `source` names the text in error lines.
    static bool Parse(std::string_view text, std::string_view source, Room& room,
                      std::string& error);
    static bool BuiltIn(std::string_view name, Room& room, std::string& error);
    static std::vector<std::string> BuiltInNames();
    // A built-in room's name, or else the path of a room file.
    static bool Resolve(const std::string& nameOrPath, Room& room, std::string& error);
    // Whether Resolve takes `nameOrPath` for a built-in room.
    static bool IsBuiltIn(const std::string& nameOrPath);

    // The module refuses a corner whose |dx| + |dz| to a placed one is at most this, metres
    // ("DistanceCornerTooClose" of its shipped capture configuration): every two corners of a
    // room, door jambs included, must stand farther apart.
    static double CornerTooClose();
    // The shortest edge of a table top, metres.
    static constexpr double kMinTableEdge = 0.1;
};

}  // namespace orrin::sim
