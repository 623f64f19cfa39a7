#include "sim/RoomFile.h"

#include <simdjson.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>

#include "sim/Polygon.h"
#include "sim/SimAssets.h"
#include "sim/SymbolCatalogue.h"

namespace orrin::sim {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;
using simdjson::dom::object;

// What a JSON value is, as a reader of the error line would call it.
std::string Describe(element value) {
    switch (value.type()) {
        case element_type::ARRAY:
            return "an array";
        case element_type::OBJECT:
            return "an object";
        case element_type::STRING:
            // A bare NaN or infinity of the file, marked when it was read.
            return value.get_string().value_unsafe().starts_with('\x01') ? "a non-finite number"
                                                                         : "a string";
        case element_type::BOOL:
            return "a boolean";
        case element_type::NULL_VALUE:
            return "null";
        default:
            return "a number";
    }
}

std::string Metres(double value) {
    char text[32];
    // Two decimals suit the messages; snprintf cuts a very long number to the buffer rather than
    // writing past it.
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Builds the path used in messages: "corners" and 3 give "corners[3]", and a second call with 0
// gives "corners[3][0]".
std::string Index(std::string_view member, size_t i) {
    return std::string(member) + "[" + std::to_string(i) + "]";
}

// Collects the first problem met; every reader returns false once there is one.
struct Problem {
    // Path of the faulty member, such as "openings[2].width".
    std::string member;
    std::string text;

    // The result is always false, so a reader can record the problem and fail in one return
    // statement. A second call would overwrite the first, which is why callers must stop as soon
    // as a reader fails.
    bool Set(std::string memberName, std::string problem) {
        member = std::move(memberName);
        text = std::move(problem);
        return false;
    }
};

// Fails on the first member whose name is not in the list, so a misspelt optional member is
// reported instead of being silently ignored. An empty `where` stands for the top level and keeps
// the path free of a leading dot.
bool OnlyKnownMembers(object value, std::string_view where,
                      std::initializer_list<std::string_view> known, Problem& problem) {
    for (auto field : value) {
        bool found = false;
        for (std::string_view name : known) {
            found = found || field.key == name;
        }
        if (!found) {
            const std::string member = where.empty()
                                           ? std::string(field.key)
                                           : std::string(where) + "." + std::string(field.key);
            return problem.Set(member, "unknown member");
        }
    }
    return true;
}

// JSON has no NaN or infinity, but files written by other tools carry them as bare words. Each
// such word becomes a marked text, so that the member holding it can be named.
constexpr char kNonFiniteMark = '\x01';

bool IsNonFiniteWord(std::string_view word) {
    for (std::string_view name : {"NaN", "nan", "Infinity", "infinity", "inf", "Inf"}) {
        if (word == name) {
            return true;
        }
    }
    return false;
}

std::string MarkNonFiniteWords(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            out += c;
            if (c == '\\' && i + 1 < text.size()) {
                out += text[++i];
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
            continue;
        }
        const size_t begin = c == '-' ? i + 1 : i;
        size_t end = begin;
        while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) {
            ++end;
        }
        if (end > begin && IsNonFiniteWord(text.substr(begin, end - begin))) {
            out += "\"\\u0001" + std::string(text.substr(i, end - i)) + "\"";
            i = end - 1;
            continue;
        }
        out += c;
    }
    return out;
}

bool IsMarkedNonFinite(element value) {
    std::string_view text;
    return value.get_string().get(text) == simdjson::SUCCESS && !text.empty() &&
           text.front() == kNonFiniteMark;
}

bool ReadNumber(element value, const std::string& member, double& out, Problem& problem) {
    double number = 0.0;
    if (IsMarkedNonFinite(value)) {
        const std::string_view word = value.get_string().value_unsafe();
        return problem.Set(member, "not a finite number (" + std::string(word.substr(1)) +
                                       "); coordinates and sizes must be finite");
    }
    if (value.get_double().get(number) != simdjson::SUCCESS) {
        return problem.Set(member, "expected a number, found " + Describe(value));
    }
    if (!std::isfinite(number)) {
        return problem.Set(member, "not a finite number");
    }
    out = number;
    return true;
}

// Reports only absence. A member that is present but null passes here and is refused by the type
// reader that follows, with "found null".
bool ReadMember(object parent, std::string_view key, const std::string& member, element& out,
                Problem& problem) {
    if (parent[key].get(out) != simdjson::SUCCESS) {
        return problem.Set(member, "missing");
    }
    return true;
}

bool ReadNumberMember(object parent, std::string_view key, std::string_view where, double& out,
                      Problem& problem) {
    const std::string member =
        where.empty() ? std::string(key) : std::string(where) + "." + std::string(key);
    element value;
    // The && keeps ReadNumber from touching `value` when the member is missing and `value` was
    // never set.
    return ReadMember(parent, key, member, value, problem) &&
           ReadNumber(value, member, out, problem);
}

// On success `out` refers to data held by the parser, so it must not be used after the parser in
// Parse is gone.
bool ReadObject(element value, const std::string& member, object& out, Problem& problem) {
    if (value.get_object().get(out) != simdjson::SUCCESS) {
        return problem.Set(member, "expected an object, found " + Describe(value));
    }
    return true;
}

// The array obeys the same lifetime rule as the object above: it is a view into the parsed
// document, not a copy.
bool ReadArray(element value, const std::string& member, simdjson::dom::array& out,
               Problem& problem) {
    if (value.get_array().get(out) != simdjson::SUCCESS) {
        return problem.Set(member, "expected an array, found " + Describe(value));
    }
    return true;
}

// Appends to `out` without clearing it, so callers pass an empty list. An empty JSON array
// succeeds here; the minimum number of points is the business of CheckPolygon.
bool ReadPoints(element value, const std::string& member, std::vector<Vec2>& out,
                Problem& problem) {
    simdjson::dom::array list;
    if (!ReadArray(value, member, list, problem)) {
        return false;
    }
    size_t i = 0;
    for (element item : list) {
        const std::string itemMember = Index(member, i++);
        simdjson::dom::array pair;
        if (!ReadArray(item, itemMember, pair, problem)) {
            return false;
        }
        // Must come before the two reads below, because value_unsafe does not check that the
        // element exists.
        if (pair.size() != 2) {
            return problem.Set(
                itemMember, "expected [x, z], found " + std::to_string(pair.size()) + " numbers");
        }
        Vec2 point;
        if (!ReadNumber(pair.at(0).value_unsafe(), Index(itemMember, 0), point.x, problem) ||
            !ReadNumber(pair.at(1).value_unsafe(), Index(itemMember, 1), point.z, problem)) {
            return false;
        }
        out.push_back(point);
    }
    return true;
}

double Manhattan(Vec2 a, Vec2 b) {
    return std::fabs(a.x - b.x) + std::fabs(a.z - b.z);
}

std::string Millimetres(double metres) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", metres);
    return text;
}

// "; the module refuses a corner within 0.050 m of another: 0.020 m too close"
std::string TooClose(double distance) {
    const double limit = RoomFile::CornerTooClose();
    return "; the module refuses a corner within " + Millimetres(limit) +
           " m of another: " + Millimetres(limit - distance) + " m too close";
}

// Every two corners of the floor polygon farther apart than the module's too-close distance.
bool CheckCornerSpacing(const std::vector<Vec2>& points, Problem& problem) {
    const size_t n = points.size();
    for (size_t j = 1; j < n; ++j) {
        for (size_t i = 0; i < j; ++i) {
            const double distance = Manhattan(points[i], points[j]);
            if (distance > RoomFile::CornerTooClose()) {
                continue;
            }
            if (distance == 0.0) {
                return problem.Set(Index("corners", j), "the same point as " + Index("corners", i));
            }
            const std::string spacing = Millimetres(distance) + " m (|dx| + |dz|)";
            if (j == i + 1 || (i == 0 && j == n - 1)) {
                const size_t wall = j == i + 1 ? i : j;
                return problem.Set(Index("corners", j), "wall " + std::to_string(wall) + " is " +
                                                            spacing + " long" + TooClose(distance));
            }
            return problem.Set(Index("corners", j), "stands " + spacing + " from " +
                                                        Index("corners", i) + TooClose(distance));
        }
    }
    return true;
}

bool CheckEdgeLengths(const std::vector<Vec2>& points, const std::string& member,
                      Problem& problem) {
    for (size_t i = 0; i < points.size(); ++i) {
        const double length = Vec2::Distance(points[i], points[(i + 1) % points.size()]);
        if (length < RoomFile::kMinTableEdge) {
            return problem.Set(Index(member, (i + 1) % points.size()),
                               "edge " + std::to_string(i) + " is " + Metres(length) +
                                   " m long; the least is " + Metres(RoomFile::kMinTableEdge) +
                                   " m");
        }
    }
    return true;
}

// A polygon of at least 3 points, counter-clockwise, with no crossing edges.
bool CheckPolygon(const std::vector<Vec2>& points, const std::string& member,
                  std::string_view edgeName, Problem& problem) {
    if (auto crossing = Polygon::FirstCrossing(points)) {
        return problem.Set(member, "self-intersecting: " + std::string(edgeName) + "s " +
                                       std::to_string(crossing->first) + " and " +
                                       std::to_string(crossing->second) + " cross");
    }
    if (Polygon::SignedArea(points) <= 0.0) {
        return problem.Set(member,
                           "the corners run clockwise seen from above; list them "
                           "counter-clockwise");
    }
    return true;
}

bool CheckCornerCount(const std::vector<Vec2>& points, const std::string& member,
                      Problem& problem) {
    if (points.size() < 3) {
        return problem.Set(member,
                           std::to_string(points.size()) + " corners; a polygon needs at least 3");
    }
    return true;
}

bool ReadKind(element value, const std::string& member, OpeningKind& out, Problem& problem) {
    std::string_view text;
    if (value.get_string().get(text) != simdjson::SUCCESS) {
        return problem.Set(member, "expected a text, found " + Describe(value));
    }
    // Comparing with Room::KindName keeps reading and naming in step. A new kind has to be added
    // to this list and to the message below.
    for (OpeningKind kind : {OpeningKind::Door, OpeningKind::DoubleDoor, OpeningKind::Window,
                             OpeningKind::Outlet, OpeningKind::Heater}) {
        if (text == Room::KindName(kind)) {
            out = kind;
            return true;
        }
    }
    return problem.Set(member, "unknown kind \"" + std::string(text) +
                                   "\"; one of door, double_door, window, outlet, heater");
}

// An opening's symbol, when it names one, is a key its category's catalogue offers.
bool ReadSymbol(object fields, const std::string& member, Opening& opening, Problem& problem) {
    element value;
    if (fields["symbol"].get(value) != simdjson::SUCCESS) {
        return true;
    }
    std::string_view text;
    if (value.get_string().get(text) != simdjson::SUCCESS) {
        return problem.Set(member + ".symbol", "expected a text, found " + Describe(value));
    }
    if (!SymbolCatalogue::Shipped().Offers(opening.kind, text)) {
        return problem.Set(member + ".symbol",
                           "\"" + std::string(text) + "\" is not a symbol of the " +
                               std::string(SymbolCatalogue::Category(opening.kind)) + " catalogue");
    }
    opening.symbol = text;
    return true;
}

bool ReadWallIndex(element value, const std::string& member, int wallCount, int& out,
                   Problem& problem) {
    double number = 0.0;
    if (!ReadNumber(value, member, number, problem)) {
        return false;
    }
    // JSON does not separate 2 from 2.0, so both are accepted while 2.5 is refused. With 4 walls
    // the values 0 to 3 pass. Testing the range before the cast keeps the conversion to int within
    // bounds.
    if (number != std::floor(number) || number < 0 || number >= wallCount) {
        return problem.Set(member, "expected a wall index from 0 to " +
                                       std::to_string(wallCount - 1) + ", found " +
                                       simdjson::to_string(value));
    }
    out = static_cast<int>(number);
    return true;
}

// A door's jambs become corners of the capture: each must stand farther than the module's
// too-close distance from every corner of the room, from its other jamb and from the jambs of the
// doors before it.
bool CheckJambSpacing(const Room& room, size_t index, Problem& problem) {
    const Opening& o = room.openings[index];
    struct Point {
        Vec2 position;
        std::string name;
    };
    std::vector<Point> others;
    for (size_t c = 0; c < room.corners.size(); ++c) {
        others.push_back({room.corners[c], Index("corners", c)});
    }
    for (size_t d = 0; d < index; ++d) {
        const Opening& door = room.openings[d];
        if (door.IsDoor()) {
            others.push_back({room.PointOnWall(door.wall, door.offset),
                              "the start jamb of " + Index("openings", d)});
            others.push_back({room.PointOnWall(door.wall, door.offset + door.width),
                              "the end jamb of " + Index("openings", d)});
        }
    }
    const Vec2 start = room.PointOnWall(o.wall, o.offset);
    const Vec2 end = room.PointOnWall(o.wall, o.offset + o.width);
    const std::string member = Index("openings", index);
    const auto tooClose = [&](const std::string& jamb, Vec2 at, const Point& other) {
        const double distance = Manhattan(at, other.position);
        return problem.Set(member, "the door's " + jamb + " jamb stands " + Millimetres(distance) +
                                       " m from " + other.name +
                                       " (|dx| + |dz|); a door's jambs become corners" +
                                       TooClose(distance));
    };
    if (Manhattan(start, end) <= RoomFile::CornerTooClose()) {
        return tooClose("end", end, {start, "its start jamb"});
    }
    for (const Point& other : others) {
        if (Manhattan(start, other.position) <= RoomFile::CornerTooClose()) {
            return tooClose("start", start, other);
        }
        if (Manhattan(end, other.position) <= RoomFile::CornerTooClose()) {
            return tooClose("end", end, other);
        }
    }
    return true;
}

// An opening must lie within its wall, below the ceiling; a door's jambs become corners of the
// capture, so they keep clear of the wall's corners and of other doors.
bool CheckOpening(const Room& room, size_t index, Problem& problem) {
    const Opening& o = room.openings[index];
    const std::string member = Index("openings", index);
    const double length = room.WallLength(o.wall);
    if (o.offset < 0.0) {
        return problem.Set(member + ".offset", "outside its wall: the offset is below 0");
    }
    if (!(o.width > 0.0)) {
        return problem.Set(member + ".width", "must be above 0");
    }
    if (o.offset + o.width > length + 1e-9) {
        return problem.Set(member, "outside its wall: offset " + Metres(o.offset) + " + width " +
                                       Metres(o.width) + " runs past the end of wall " +
                                       std::to_string(o.wall) + " (" + Metres(length) + " m)");
    }
    if (o.bottom < 0.0 || !(o.top > o.bottom) || o.top > room.height + 1e-9) {
        return problem.Set(member, "bottom and top must satisfy 0 <= bottom < top <= height (" +
                                       Metres(room.height) + " m)");
    }
    if (!o.IsDoor()) {
        return true;
    }
    for (size_t other = 0; other < index; ++other) {
        const Opening& d = room.openings[other];
        if (d.IsDoor() && d.wall == o.wall && o.offset < d.offset + d.width &&
            d.offset < o.offset + o.width) {
            return problem.Set(member, "overlaps " + Index("openings", other) + " on wall " +
                                           std::to_string(o.wall));
        }
    }
    return CheckJambSpacing(room, index, problem);
}

bool ReadOpenings(object root, Room& room, Problem& problem) {
    element value;
    if (root["openings"].get(value) != simdjson::SUCCESS) {
        return true;
    }
    simdjson::dom::array list;
    if (!ReadArray(value, "openings", list, problem)) {
        return false;
    }
    size_t i = 0;
    for (element item : list) {
        const std::string member = Index("openings", i);
        object fields;
        element field;
        Opening opening;
        if (!ReadObject(item, member, fields, problem) ||
            !OnlyKnownMembers(fields, member,
                              {"kind", "wall", "offset", "width", "bottom", "top", "symbol"},
                              problem) ||
            !ReadMember(fields, "kind", member + ".kind", field, problem) ||
            !ReadKind(field, member + ".kind", opening.kind, problem) ||
            !ReadMember(fields, "wall", member + ".wall", field, problem) ||
            !ReadWallIndex(field, member + ".wall", room.WallCount(), opening.wall, problem) ||
            !ReadNumberMember(fields, "offset", member, opening.offset, problem) ||
            !ReadNumberMember(fields, "width", member, opening.width, problem) ||
            !ReadNumberMember(fields, "bottom", member, opening.bottom, problem) ||
            !ReadNumberMember(fields, "top", member, opening.top, problem) ||
            !ReadSymbol(fields, member, opening, problem)) {
            return false;
        }
        room.openings.push_back(opening);
        if (!CheckOpening(room, i, problem)) {
            return false;
        }
        ++i;
    }
    return true;
}

bool ReadTables(object root, Room& room, Problem& problem) {
    element value;
    if (root["tables"].get(value) != simdjson::SUCCESS) {
        return true;
    }
    simdjson::dom::array list;
    if (!ReadArray(value, "tables", list, problem)) {
        return false;
    }
    size_t i = 0;
    for (element item : list) {
        const std::string member = Index("tables", i++);
        object fields;
        element corners;
        Table table;
        if (!ReadObject(item, member, fields, problem) ||
            !OnlyKnownMembers(fields, member, {"corners", "top"}, problem) ||
            !ReadMember(fields, "corners", member + ".corners", corners, problem) ||
            !ReadPoints(corners, member + ".corners", table.corners, problem) ||
            !CheckCornerCount(table.corners, member + ".corners", problem) ||
            !CheckEdgeLengths(table.corners, member + ".corners", problem) ||
            !CheckPolygon(table.corners, member + ".corners", "edge", problem) ||
            !ReadNumberMember(fields, "top", member, table.top, problem)) {
            return false;
        }
        if (!(table.top > 0.0) || !(table.top < room.height)) {
            return problem.Set(member + ".top", "must lie between the floor and the ceiling");
        }
        for (size_t c = 0; c < table.corners.size(); ++c) {
            if (!Polygon::Contains(room.corners, table.corners[c])) {
                return problem.Set(Index(member + ".corners", c), "outside the room");
            }
        }
        room.tables.push_back(std::move(table));
    }
    return true;
}

// Unlike openings and tables, the start pose is required, and so are all three of its members; the
// defaults in StartPose do not fill gaps in the file.
bool ReadStart(object root, Room& room, Problem& problem) {
    element value;
    object fields;
    if (!ReadMember(root, "start", "start", value, problem) ||
        !ReadObject(value, "start", fields, problem) ||
        !OnlyKnownMembers(fields, "start", {"x", "z", "eye"}, problem) ||
        !ReadNumberMember(fields, "x", "start", room.start.x, problem) ||
        !ReadNumberMember(fields, "z", "start", room.start.z, problem) ||
        !ReadNumberMember(fields, "eye", "start", room.start.eye, problem)) {
        return false;
    }
    // The camera height must lie strictly between 0 and the room's height, which is why the height
    // has to be read earlier.
    if (!(room.start.eye > 0.0) || !(room.start.eye < room.height)) {
        return problem.Set("start.eye", "must lie between the floor and the ceiling");
    }
    // Uses the same strict test as the table corners, so a start on a wall line is refused.
    if (!Polygon::Contains(room.corners, {room.start.x, room.start.z})) {
        return problem.Set("start", "(" + Metres(room.start.x) + ", " + Metres(room.start.z) +
                                        ") lies outside the room");
    }
    return true;
}

bool ReadRoom(element document, Room& room, Problem& problem) {
    object root;
    element value;
    if (document.get_object().get(root) != simdjson::SUCCESS) {
        return problem.Set("(top level)", "expected an object, found " + Describe(document));
    }
    if (!OnlyKnownMembers(root, "", {"name", "height", "corners", "openings", "tables", "start"},
                          problem) ||
        !ReadMember(root, "name", "name", value, problem)) {
        return false;
    }
    std::string_view name;
    if (value.get_string().get(name) != simdjson::SUCCESS || name.empty() ||
        IsMarkedNonFinite(value)) {
        return problem.Set("name", "expected a non-empty text, found " + Describe(value));
    }
    room.name = name;
    if (!ReadNumberMember(root, "height", "", room.height, problem)) {
        return false;
    }
    if (!(room.height > 0.0)) {
        return problem.Set("height", "must be above 0");
    }
    return ReadMember(root, "corners", "corners", value, problem) &&
           ReadPoints(value, "corners", room.corners, problem) &&
           CheckCornerCount(room.corners, "corners", problem) &&
           CheckCornerSpacing(room.corners, problem) &&
           CheckPolygon(room.corners, "corners", "wall", problem) &&
           ReadOpenings(root, room, problem) && ReadTables(root, room, problem) &&
           ReadStart(root, room, problem);
}

}  // namespace

double RoomFile::CornerTooClose() {
    // Read once from the configuration the module ships; the module holds it as a float.
    static const double limit = [] {
        simdjson::dom::parser parser;
        double value = 0.0;
        const simdjson::padded_string text(SimAssets::CaptureConfig());
        if (parser.parse(text)["DistanceCornerTooClose"].get_double().get(value) !=
            simdjson::SUCCESS) {
            value = 0.0;  // only in a broken build, which the room file tests catch
        }
        return static_cast<double>(static_cast<float>(value));
    }();
    return limit;
}

bool RoomFile::Load(const std::string& path, Room& room, std::string& error) {
    // Binary mode passes the bytes to the parser unchanged on every platform.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    // An empty file adds nothing here and is then reported by Parse as invalid JSON.
    text << file.rdbuf();
    return Parse(text.str(), path, room, error);
}

bool RoomFile::Parse(std::string_view text, std::string_view source, Room& room,
                     std::string& error) {
    simdjson::dom::parser parser;
    element document;
    const simdjson::padded_string padded(MarkNonFiniteWords(text));
    if (const auto code = parser.parse(padded).get(document); code != simdjson::SUCCESS) {
        error = std::string(source) + ": not valid JSON: " + simdjson::error_message(code);
        return false;
    }
    Room read;
    Problem problem;
    if (!ReadRoom(document, read, problem)) {
        error = std::string(source) + ": " + problem.member + ": " + problem.text;
        return false;
    }
    room = std::move(read);
    return true;
}

bool RoomFile::BuiltIn(std::string_view name, Room& room, std::string& error) {
    for (const EmbeddedFile& file : SimAssets::Rooms()) {
        if (file.name == name) {
            // Embedded text goes through the same checks as a file; the source label marks it as
            // built in, so that an error is not taken for one in a file on disk.
            return Parse(file.text, "assets/rooms/" + std::string(name) + ".json (built in)", room,
                         error);
        }
    }
    // Reached when no embedded room matches, so the message lists the names that would have
    // worked.
    std::string names;
    for (const std::string& known : BuiltInNames()) {
        // The separator goes before every name but the first.
        names += (names.empty() ? "" : ", ") + known;
    }
    error =
        std::string(name) + ": no such room file and no built-in room of that name (" + names + ")";
    return false;
}

std::vector<std::string> RoomFile::BuiltInNames() {
    std::vector<std::string> names;
    for (const EmbeddedFile& file : SimAssets::Rooms()) {
        names.emplace_back(file.name);
    }
    return names;
}

bool RoomFile::Resolve(const std::string& nameOrPath, Room& room, std::string& error) {
    return IsBuiltIn(nameOrPath) ? BuiltIn(nameOrPath, room, error) : Load(nameOrPath, room, error);
}

bool RoomFile::IsBuiltIn(const std::string& nameOrPath) {
    // A built-in name wins over a file of that name in the working directory, unless the
    // argument reads as a path; a name that is neither is looked up among the built-in rooms, so
    // that its refusal lists them.
    const bool looksLikePath =
        nameOrPath.find('/') != std::string::npos || nameOrPath.ends_with(".json");
    bool builtIn = false;
    for (const EmbeddedFile& file : SimAssets::Rooms()) {
        builtIn = builtIn || file.name == nameOrPath;
    }
    std::error_code ignored;
    return !looksLikePath && (builtIn || !std::filesystem::is_regular_file(nameOrPath, ignored));
}

}  // namespace orrin::sim
