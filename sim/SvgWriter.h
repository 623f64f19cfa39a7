#pragma once

#include <string>
#include <vector>

#include "sim/Room.h"
#include "sim/RoomResult.h"

namespace orrin::sim {

// A top view of a capture as an SVG picture: the true room (walls, doors, windows, outlets,
// heaters, tables, the start) in grey and colour, the expected corners as small crosses, and the
// captured corners and walls drawn over it in red — door corners as squares marked S (a door
// starts) and E (it ends). Up the page is the room's +z, so the floor polygon keeps its
// counter-clockwise turn. The wall items handed over lie along their walls, a little into the
// room, in their type's colour; those drawn by hand are dashed.
class SvgWriter {
public:
    // `corners` are the captured corners in the module's world; `closed` joins the last to the
    // first. The caption's lines are printed below the room, followed by a legend.
    static std::string Write(const Room& room, const std::vector<CapturedCorner>& corners,
                             bool closed, const std::vector<std::string>& caption,
                             const std::vector<CapturedWallItem>& wallItems = {});

    static constexpr double kPixelsPerMetre = 100.0;
    static constexpr double kMargin = 0.6;       // metres round the room
    static constexpr double kLineHeight = 18.0;  // pixels per caption line
    static constexpr double kItemInset = 0.12;   // metres into the room, a wall item's line
};

}  // namespace orrin::sim
