#include "sim/SvgWriter.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "sim/Polygon.h"

namespace orrin::sim {

namespace {

// Outlets and heaters sit on the wall's inner face; they are drawn this far into the room.
constexpr double kWallFaceInset = 0.1;
constexpr const char* kLegend =
    "grey: the true walls; brown: doors; blue: windows; purple: outlets; orange: heaters; "
    "x: the corners expected; red: the captured corners and walls (S, E: a door starts, ends); "
    "thin lines inside the walls: the wall items handed over, in their type's colour, dashed "
    "when drawn by hand";

// Page coordinates of room points, in pixels.
struct Page {
    double minX = 0.0;
    double maxZ = 0.0;

    // For a room from x = 0 to x = 4, the left wall lands at (0 + 0.6) * 100 = 60 and the right
    // one at 460.
    double X(double x) const {
        return (x - minX + SvgWriter::kMargin) * SvgWriter::kPixelsPerMetre;
    }
    // Flipped, because y grows downwards in SVG: with maxZ = 3, z = 3 gives 60 and z = 0 gives
    // 360.
    double Y(double z) const {
        return (maxZ - z + SvgWriter::kMargin) * SvgWriter::kPixelsPerMetre;
    }
};

// About the width of one character of the 12-pixel caption font.
constexpr double kCharacterWidth = 6.6;

// Breaks `text` at spaces into lines of at most `columns` characters (a longer word stands alone).
void Wrap(const std::string& text, size_t columns, std::vector<std::string>& lines) {
    // Lines are appended, so several texts can follow one another; an empty text adds none. With
    // 10 columns, "the true walls" becomes "the true" and "walls", since 8 + 1 + 5 = 14 is too
    // long.
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string word = text.substr(at, end - at);
        if (!line.empty() && line.size() + 1 + word.size() > columns) {
            lines.push_back(line);
            line.clear();
        }
        if (!line.empty()) {
            line += ' ';
        }
        line += word;
        at = end + 1;
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
}

// One decimal is a tenth of a pixel, or 1 mm of the room at 100 pixels per metre.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Reads each input character once, so the ampersand of an entity just written is not escaped
// again. Apostrophes stay as they are, so the result suits element text and double-quoted
// attributes, not single-quoted ones.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Gives the "x,y x,y" list that polygon and polyline take, in page pixels; no points give an empty
// string.
std::string Points(const Page& page, const std::vector<Vec2>& points) {
    std::string text;
    for (Vec2 p : points) {
        if (!text.empty()) {
            text += ' ';
        }
        text += Number(page.X(p.x));
        text += ',';
        text += Number(page.Y(p.z));
    }
    return text;
}

std::string Line(const Page& page, Vec2 a, Vec2 b, const char* style) {
    return "<line x1=\"" + Number(page.X(a.x)) + "\" y1=\"" + Number(page.Y(a.z)) + "\" x2=\"" +
           Number(page.X(b.x)) + "\" y2=\"" + Number(page.Y(b.z)) + "\" " + style + "/>\n";
}

const char* OpeningStyle(OpeningKind kind) {
    switch (kind) {
        case OpeningKind::Door:
        case OpeningKind::DoubleDoor:
            return "stroke=\"#b5651d\" stroke-width=\"10\"";
        case OpeningKind::Window:
            return "stroke=\"#4aa3df\" stroke-width=\"10\"";
        case OpeningKind::Outlet:
            return "stroke=\"#7b3fb5\" stroke-width=\"14\"";
        case OpeningKind::Heater:
            return "stroke=\"#e0782b\" stroke-width=\"14\"";
    }
    // Reached only by a value without a case above; the line then has no stroke and does not show.
    return "";
}

// The colour of a handed-over item's type (0 door, 1 double door, 2 window, 3 outlet, 4 heater).
const char* ItemColour(int type) {
    switch (type) {
        case 0:
        case 1:
            return "#b5651d";
        case 2:
            return "#4aa3df";
        case 3:
            return "#7b3fb5";
        case 4:
            return "#e0782b";
        default:
            return "#d62728";
    }
}

// Each handed-over item along its wall, seen from above: the span of its two corners, set a
// little into the room beside the true opening.
std::string WallItems(const Room& room, const Page& page,
                      const std::vector<CapturedWallItem>& items) {
    std::string svg;
    for (const CapturedWallItem& item : items) {
        const Vec2 a = room.FromWorld(item.start);
        const Vec2 b = room.FromWorld(item.end);
        int wall = 0;
        double nearest = std::numeric_limits<double>::infinity();
        for (int i = 0; i < room.WallCount(); ++i) {
            const double distance =
                Polygon::DistanceToSegment((a + b) * 0.5, room.WallStart(i), room.WallEnd(i));
            if (distance < nearest) {
                nearest = distance;
                wall = i;
            }
        }
        const Vec2 inset = room.WallInward(wall) * SvgWriter::kItemInset;
        const Vec2 from = a + inset;
        const Vec2 to = b + inset;
        svg += "<path d=\"M" + Number(page.X(from.x)) + " " + Number(page.Y(from.z)) + " L" +
               Number(page.X(to.x)) + " " + Number(page.Y(to.z)) + "\" stroke=\"" +
               ItemColour(item.type) + "\" stroke-width=\"4\"" +
               (item.manuallyMade ? " stroke-dasharray=\"6 4\"" : "") + "/>\n";
    }
    return svg;
}

std::string TrueRoom(const Room& room, const Page& page) {
    std::string svg;
    for (const Table& table : room.tables) {
        svg += "<polygon points=\"" + Points(page, table.corners) +
               "\" fill=\"#ececec\" stroke=\"#bbbbbb\" stroke-width=\"2\"/>\n";
    }
    svg += "<polygon points=\"" + Points(page, room.corners) +
           "\" fill=\"#fafafa\" stroke=\"#555555\" stroke-width=\"8\" "
           "stroke-linejoin=\"miter\"/>\n";
    for (const Opening& opening : room.openings) {
        const bool onFace =
            opening.kind == OpeningKind::Outlet || opening.kind == OpeningKind::Heater;
        // Doors and windows get a zero inset and lie on the wall line, where their 10-pixel stroke
        // covers the 8-pixel wall. Outlets and heaters move 0.1 m, or 10 pixels, inwards.
        const Vec2 inset = room.WallInward(opening.wall) * (onFace ? kWallFaceInset : 0.0);
        svg += Line(page, room.PointOnWall(opening.wall, opening.offset) + inset,
                    room.PointOnWall(opening.wall, opening.offset + opening.width) + inset,
                    OpeningStyle(opening.kind));
    }
    for (const ExpectedCorner& corner : room.ExpectedCorners()) {
        const double x = page.X(corner.position.x);
        const double y = page.Y(corner.position.z);
        svg += "<path d=\"M" + Number(x - 6) + " " + Number(y - 6) + " L" + Number(x + 6) + " " +
               Number(y + 6) + " M" + Number(x - 6) + " " + Number(y + 6) + " L" + Number(x + 6) +
               " " + Number(y - 6) + "\" stroke=\"#888888\" stroke-width=\"2\"/>\n";
    }
    const double sx = page.X(room.start.x);
    const double sy = page.Y(room.start.z);
    svg += "<circle cx=\"" + Number(sx) + "\" cy=\"" + Number(sy) +
           "\" r=\"6\" fill=\"#1f77b4\"/>\n<text x=\"" + Number(sx + 10) + "\" y=\"" +
           Number(sy + 4) + "\" font-size=\"14\" fill=\"#1f77b4\">start</text>\n";
    return svg;
}

std::string Captured(const Room& room, const Page& page, const std::vector<CapturedCorner>& corners,
                     bool closed) {
    std::vector<Vec2> points;
    for (const CapturedCorner& corner : corners) {
        points.push_back(room.FromWorld(corner.position));
    }
    std::string svg;
    if (points.size() >= 2) {
        svg += std::string("<") + (closed ? "polygon" : "polyline") + " points=\"" +
               Points(page, points) +
               "\" fill=\"none\" stroke=\"#d62728\" stroke-width=\"2.5\"/>\n";
    }
    // The number beside each marker is the corner's index in `corners`, from 0. A corner flagged
    // as both a start and an end is marked S.
    for (size_t i = 0; i < corners.size(); ++i) {
        const double x = page.X(points[i].x);
        const double y = page.Y(points[i].z);
        const bool door = corners[i].isStartingDoor || corners[i].isEndingDoor;
        if (door) {
            svg += "<rect x=\"" + Number(x - 7) + "\" y=\"" + Number(y - 7) +
                   "\" width=\"14\" height=\"14\" fill=\"#d62728\"/>\n<text x=\"" + Number(x) +
                   "\" y=\"" + Number(y + 4) +
                   "\" font-size=\"11\" fill=\"#ffffff\" text-anchor=\"middle\">" +
                   (corners[i].isStartingDoor ? "S" : "E") + "</text>\n";
        } else {
            svg += "<circle cx=\"" + Number(x) + "\" cy=\"" + Number(y) +
                   "\" r=\"5\" fill=\"#d62728\"/>\n";
        }
        svg += "<text x=\"" + Number(x + 9) + "\" y=\"" + Number(y - 9) +
               "\" font-size=\"12\" fill=\"#d62728\">" + std::to_string(i) + "</text>\n";
    }
    return svg;
}

}  // namespace

std::string SvgWriter::Write(const Room& room, const std::vector<CapturedCorner>& corners,
                             bool closed, const std::vector<std::string>& caption,
                             const std::vector<CapturedWallItem>& wallItems) {
    Vec2 low = room.corners.front();
    Vec2 high = low;
    for (Vec2 corner : room.corners) {
        low = {std::min(low.x, corner.x), std::min(low.z, corner.z)};
        high = {std::max(high.x, corner.x), std::max(high.z, corner.z)};
    }
    const Page page{low.x, high.z};
    const double roomHeight = (high.z - low.z + 2 * kMargin) * kPixelsPerMetre;
    const double width = (high.x - low.x + 2 * kMargin) * kPixelsPerMetre;
    std::vector<std::string> lines;
    const auto columns = static_cast<size_t>(std::max(20.0, (width - 20) / kCharacterWidth));
    for (const std::string& line : caption) {
        Wrap(line, columns, lines);
    }
    Wrap(kLegend, columns, lines);
    const double height = roomHeight + kLineHeight * static_cast<double>(lines.size() + 1);

    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width) +
                      "\" height=\"" + Number(height) + "\" viewBox=\"0 0 " + Number(width) + " " +
                      Number(height) + "\" font-family=\"sans-serif\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    svg += "<title>" + Escaped(room.name) + "</title>\n";
    svg += TrueRoom(room, page);
    svg += Captured(room, page, corners, closed);
    svg += WallItems(room, page, wallItems);
    for (size_t i = 0; i < lines.size(); ++i) {
        svg += "<text x=\"10\" y=\"" + Number(roomHeight + kLineHeight * static_cast<double>(i)) +
               "\" font-size=\"12\" fill=\"#333333\">" + Escaped(lines[i]) + "</text>\n";
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace orrin::sim
