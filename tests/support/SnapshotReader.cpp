#include "support/SnapshotReader.h"

#include <utility>

namespace orrin::testing {

namespace {

using simdjson::dom::element;

// Top-level members have no leading dot: "" and "ui" give "ui", while "ui[3]" and "alpha" give
// "ui[3].alpha".
std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// One read under way: its first problem and every member path it has taken.
struct Progress {
    // Both refer to members of the SnapshotReader, so faults and paths noted here outlast the
    // Progress itself.
    std::string& error;
    std::set<std::string>& read;

    void Fail(const std::string& path, std::string_view problem) {
        // Later faults are dropped; the first one in reading order is the one reported.
        if (error.empty()) {
            error = path + " " + std::string(problem);
        }
    }
};

// The members of one JSON object, taken one at a time. A member at fault reads as its type's
// default after the problem is noted, so that one read names the first fault and goes on.
class Fields {
public:
    Fields(element object, std::string path, Progress& progress)
        : object_(object), path_(std::move(path)), progress_(&progress) {}

    std::string String(std::string_view key) {
        // The view points into the parser's buffer, which the next parse reuses, so the text is
        // copied out.
        return std::string(Get<std::string_view>(key, "is not a string"));
    }
    // simdjson also converts a JSON integer to double, so 1 and 1.0 both read; a quoted "1.0" does
    // not.
    double Number(std::string_view key) { return Get<double>(key, "is not a number"); }
    int64_t Integer(std::string_view key) { return Get<int64_t>(key, "is not an integer"); }
    bool Flag(std::string_view key) { return Get<bool>(key, "is not a boolean"); }

    // Null and missing both come back empty, but only a missing member is noted as a fault, by
    // Take.
    std::optional<std::string> StringOrNull(std::string_view key) {
        element value;
        if (!Take(key, value) || value.is_null()) {
            return std::nullopt;
        }
        std::string_view text;
        if (value.get(text) != simdjson::SUCCESS) {
            progress_->Fail(Join(path_, key), "is neither a string nor null");
            return std::nullopt;
        }
        return std::string(text);
    }

    std::optional<Fields> ObjectOrNull(std::string_view key) {
        element value;
        if (!Take(key, value) || value.is_null()) {
            return std::nullopt;
        }
        if (!value.is_object()) {
            progress_->Fail(Join(path_, key), "is neither an object nor null");
            return std::nullopt;
        }
        return Fields(value, Join(path_, key), *progress_);
    }

    // Gives one Fields per object in the array, each with its index in its path. A missing member
    // or one that is no array gives an empty list, so the callers' loops simply do not run.
    std::vector<Fields> Items(std::string_view key) {
        std::vector<Fields> items;
        element value;
        simdjson::dom::array array;
        if (!Take(key, value)) {
            return items;
        }
        if (value.get(array) != simdjson::SUCCESS) {
            progress_->Fail(Join(path_, key), "is not an array");
            return items;
        }
        size_t index = 0;
        for (element item : array) {
            // The index advances for skipped items too, so a path names the item's place in the
            // JSON: in [3, {}] the object is still item 1.
            std::string path = Join(path_, key) + "[" + std::to_string(index++) + "]";
            if (!item.is_object()) {
                progress_->Fail(path, "is not an object");
                continue;
            }
            items.emplace_back(item, std::move(path), *progress_);
        }
        return items;
    }

    Vec3d Vector(std::string_view key) {
        std::optional<Fields> fields = Object(key);
        if (!fields) {
            return {};
        }
        // Braced initializers are evaluated left to right, so with both y and z missing the error
        // names y.
        return {.x = fields->Number("x"), .y = fields->Number("y"), .z = fields->Number("z")};
    }

    Quatd Rotation(std::string_view key) {
        std::optional<Fields> fields = Object(key);
        if (!fields) {
            return {};
        }
        return {.x = fields->Number("x"),
                .y = fields->Number("y"),
                .z = fields->Number("z"),
                .w = fields->Number("w")};
    }

private:
    bool Take(std::string_view key, element& value) {
        const std::string path = Join(path_, key);
        // Noted before the lookup and whatever the type, since Unread is about members no record
        // asks for, not about members that read badly.
        progress_->read.insert(path);
        if (object_[key].get(value) != simdjson::SUCCESS) {
            progress_->Fail(path, "is missing");
            return false;
        }
        return true;
    }

    template <class T>
    T Get(std::string_view key, std::string_view problem) {
        element value;
        T out{};
        // Take has already noted the missing member, so no second problem is raised.
        if (!Take(key, value)) {
            return T{};
        }
        if (value.get(out) != simdjson::SUCCESS) {
            progress_->Fail(Join(path_, key), problem);
            return T{};
        }
        return out;
    }

    // Unlike ObjectOrNull, this treats null as a fault: a vector or rotation must be present.
    std::optional<Fields> Object(std::string_view key) {
        element value;
        if (!Take(key, value)) {
            return std::nullopt;
        }
        if (!value.is_object()) {
            progress_->Fail(Join(path_, key), "is not an object");
            return std::nullopt;
        }
        return Fields(value, Join(path_, key), *progress_);
    }

    element object_;
    std::string path_;
    Progress* progress_;
};

UiElement ReadElement(Fields& item) {
    return {.name = item.String("name"),
            .text = item.StringOrNull("text"),
            .alpha = item.Number("alpha"),
            .interactable = item.Flag("interactable"),
            .sprite = item.StringOrNull("sprite"),
            .button = item.Flag("button"),
            .input = item.Flag("input")};
}

CaptureView ReadCaptureMembers(Fields& capture) {
    CaptureView view;
    view.state = capture.String("state");
    for (Fields& corner : capture.Items("corners")) {
        view.corners.push_back({.position = corner.Vector("position"),
                                .isStartingDoor = corner.Flag("isStartingDoor"),
                                .isEndingDoor = corner.Flag("isEndingDoor")});
    }
    for (Fields& wall : capture.Items("walls")) {
        view.walls.push_back({.start = wall.Vector("start"),
                              .end = wall.Vector("end"),
                              .height = wall.Number("height")});
    }
    // A null aim leaves the optional empty without a fault; an aim object must then have all three
    // members.
    if (std::optional<Fields> aim = capture.ObjectOrNull("aim")) {
        view.aim = Aim{.position = aim->Vector("position"),
                       .snapped = aim->Flag("snapped"),
                       .green = aim->Flag("green")};
    }
    view.canCloseRoom = capture.Flag("canCloseRoom");
    if (std::optional<Fields> plane = capture.ObjectOrNull("primaryPlane")) {
        view.primaryPlane =
            PrimaryPlane{.id = plane->StringOrNull("id"), .position = plane->Vector("position")};
    }
    view.undoAlpha = capture.Number("undoAlpha");
    if (std::optional<Fields> help = capture.ObjectOrNull("hostHelp")) {
        view.hostHelp = HostHelp{.type = help->String("type"), .shown = help->Flag("shown")};
    }
    return view;
}

ObjectView ReadObject(Fields& object) {
    return {.name = object.String("name"),
            .tag = object.String("tag"),
            .layer = object.Integer("layer"),
            .position = object.Vector("position"),
            .rotation = object.Rotation("rotation"),
            .scale = object.Vector("scale"),
            .parent = object.StringOrNull("parent")};
}

// Walks the document depth first and adds the path of each object member. Array items add only an
// index to the prefix: {"ui":[{"name":"A"}]} lists "ui" and "ui[0].name", but not "ui[0]". A
// container no record took is therefore listed along with the members inside it.
void ListMembers(element value, const std::string& path, std::vector<std::string>& paths) {
    simdjson::dom::object object;
    simdjson::dom::array array;
    if (value.get(object) == simdjson::SUCCESS) {
        for (const auto [key, member] : object) {
            std::string memberPath = Join(path, key);
            paths.push_back(memberPath);
            ListMembers(member, memberPath, paths);
        }
    } else if (value.get(array) == simdjson::SUCCESS) {
        size_t index = 0;
        for (element item : array) {
            ListMembers(item, path + "[" + std::to_string(index++) + "]", paths);
        }
    }
}

}  // namespace

// Appends to items, so the callers empty their view first. A root of null passes Parse but has no
// members, so here it ends as "ui is missing", whereas ReadCapture accepts it.
template <class Item, class ReadItem>
bool SnapshotReader::ReadList(std::string_view json, const char* member, std::vector<Item>& items,
                              ReadItem readItem) {
    simdjson::dom::element root;
    if (!Parse(json, root)) {
        return false;
    }
    Progress progress{error_, read_};
    Fields snapshot(root, "", progress);
    for (Fields& item : snapshot.Items(member)) {
        items.push_back(readItem(item));
    }
    return error_.empty();
}

bool SnapshotReader::ReadUi(std::string_view json, UiView& view) {
    view = {};
    return ReadList(json, "ui", view.elements, ReadElement);
}

bool SnapshotReader::ReadCapture(std::string_view json, std::optional<CaptureView>& view) {
    simdjson::dom::element root;
    view.reset();
    if (!Parse(json, root)) {
        return false;
    }
    if (root.is_null()) {
        // Success with an empty view; error_ was cleared by Parse.
        return true;
    }
    Progress progress{error_, read_};
    Fields snapshot(root, "", progress);
    // The view is filled even when a member is at fault, with defaults in the faulty places; the
    // return value tells the two apart.
    view = ReadCaptureMembers(snapshot);
    return error_.empty();
}

bool SnapshotReader::ReadObjects(std::string_view json, ObjectsView& view) {
    view = {};
    return ReadList(json, "objects", view.objects, ReadObject);
}

// Empty when the last text did not parse, as there is no document to walk.
std::vector<std::string> SnapshotReader::Unread() const {
    std::vector<std::string> paths;
    if (parsed_) {
        ListMembers(root_, "", paths);
    }
    std::erase_if(paths, [this](const std::string& path) { return read_.contains(path); });
    return paths;
}

// Forgets the previous read first, so error() and Unread() speak of the latest text only. On
// false, root is left as it was.
bool SnapshotReader::Parse(std::string_view json, simdjson::dom::element& root) {
    error_.clear();
    read_.clear();
    parsed_ = false;
    text_.assign(json);
    // root_ points into the document held by parser_. It stays usable after the read, as Unread
    // needs, until the next parse replaces that document.
    const simdjson::error_code error = parser_.parse(text_).get(root_);
    if (error != simdjson::SUCCESS) {
        error_ = std::string("the text is not JSON: ") + simdjson::error_message(error);
        return false;
    }
    // Set before the check of the root's kind, so Unread can still walk a top-level array that is
    // refused below.
    parsed_ = true;
    if (!root_.is_object() && !root_.is_null()) {
        error_ = "the snapshot is neither an object nor null";
        return false;
    }
    root = root_;
    return true;
}

}  // namespace orrin::testing
