#include "sim/ModuleView.h"

#include <cstring>

namespace orrin::sim {

namespace {

using simdjson::dom::element;

// A member the module may leave out: when absent the default stays.
void Optional(simdjson::error_code) {}

// Stops at the first coordinate that cannot be read, so earlier ones may already be written; `out`
// is meaningful only when this returns true.
bool ReadPosition(element value, Vec3& out) {
    return value["x"].get_double().get(out.x) == simdjson::SUCCESS &&
           value["y"].get_double().get(out.y) == simdjson::SUCCESS &&
           value["z"].get_double().get(out.z) == simdjson::SUCCESS;
}

// The returned view points into the module's own text and copies nothing. `ok` tells a failed call
// from an empty text.
std::string_view Inspect(orrin_module* module, const char* query, bool& ok) {
    const char* json = nullptr;
    ok = orrin_inspect(module, query, &json) == ORRIN_OK && json != nullptr;
    return ok ? std::string_view(json, std::strlen(json)) : std::string_view();
}

}  // namespace

bool ModuleView::Refresh(orrin_module* module) {
    bool ok = false;
    // Each text is read before the next call: the module keeps it only until then.
    const std::string_view ui = Inspect(module, "ui", ok);
    if (!ok || !ReadUi(ui)) {
        return false;
    }
    const std::string_view capture = Inspect(module, "capture", ok);
    return ok && ReadCapture(capture);
}

bool ModuleView::IsShown(std::string_view name) const {
    for (const UiElement& element : ui_) {
        if (element.name == name) {
            return element.alpha >= kVisibleAlpha;
        }
    }
    return false;
}

bool ModuleView::IsPressable(std::string_view name) const {
    for (const UiElement& element : ui_) {
        if (element.name == name) {
            // The first element with the name decides, even if a later one of the same name could
            // be pressed.
            return element.interactable && element.alpha >= kVisibleAlpha;
        }
    }
    return false;
}

bool ModuleView::IsInList(std::string_view name) const {
    for (const UiElement& element : ui_) {
        if (element.name == name) {
            return element.interactable;
        }
    }
    return false;
}

std::vector<std::string> ModuleView::PressableEndingWith(std::string_view suffix) const {
    std::vector<std::string> names;
    for (const UiElement& element : ui_) {
        if (element.name.ends_with(suffix) && element.interactable &&
            element.alpha >= kVisibleAlpha) {
            names.push_back(element.name);
        }
    }
    return names;
}

int ModuleView::SceneIndex(orrin_module* module) {
    bool ok = false;
    const std::string_view json = Inspect(module, "scene", ok);
    // A static function has no parser_ to use, and its own parser leaves the snapshot's alone.
    simdjson::dom::parser parser;
    element document;
    int64_t index = -1;
    // The order of the tests matters: the text is parsed only if the call succeeded, and the
    // member is looked up only in a parsed document.
    if (!ok || parser.parse(json.data(), json.size()).get(document) != simdjson::SUCCESS ||
        document["index"].get_int64().get(index) != simdjson::SUCCESS) {
        return -1;
    }
    return static_cast<int>(index);
}

bool ModuleView::ReadUi(std::string_view json) {
    element document;
    simdjson::dom::array list;
    // Each parse reuses parser_'s storage and invalidates elements and string views from the
    // previous one, so nothing stored may refer to the document.
    if (parser_.parse(json.data(), json.size()).get(document) != simdjson::SUCCESS ||
        document["ui"].get_array().get(list) != simdjson::SUCCESS) {
        return false;
    }
    // Cleared only once the new list is known to be readable; a text that fails to parse leaves
    // the old elements in place.
    ui_.clear();
    for (element item : list) {
        UiElement read;
        std::string_view name;
        // Elements are looked up by name, so one without a name is skipped and the rest still
        // count.
        if (item["name"].get_string().get(name) != simdjson::SUCCESS) {
            continue;
        }
        read.name = name;
        // A missing alpha stays 0.0, below kVisibleAlpha, so the element is not pressable; a
        // missing interactable has the same effect.
        Optional(item["alpha"].get_double().get(read.alpha));
        Optional(item["interactable"].get_bool().get(read.interactable));
        ui_.push_back(std::move(read));
    }
    return true;
}

bool ModuleView::ReadCapture(std::string_view json) {
    element document;
    if (parser_.parse(json.data(), json.size()).get(document) != simdjson::SUCCESS) {
        return false;
    }
    // Filled separately and moved in whole at the end, so no field from the previous capture
    // lingers when its member is now absent.
    CaptureView view;
    // A null document is a valid answer, meaning no capture is present, and it clears the previous
    // one.
    if (document.is_null()) {
        capture_ = std::move(view);
        return true;
    }
    view.present = true;
    std::string_view state;
    Optional(document["state"].get_string().get(state));
    view.state = state;
    simdjson::dom::array corners;
    if (document["corners"].get_array().get(corners) == simdjson::SUCCESS) {
        for (element corner : corners) {
            CapturedCorner read;
            element position;
            // A corner without a full position is dropped, so the list can be shorter than the
            // module's array.
            if (corner["position"].get(position) == simdjson::SUCCESS &&
                ReadPosition(position, read.position)) {
                Optional(corner["isStartingDoor"].get_bool().get(read.isStartingDoor));
                Optional(corner["isEndingDoor"].get_bool().get(read.isEndingDoor));
                view.corners.push_back(read);
            }
        }
    }
    element aim;
    // A member that is absent and one that is null are treated alike: hasAim stays false. The
    // plane and help members below follow the same rule.
    if (document["aim"].get(aim) == simdjson::SUCCESS && !aim.is_null()) {
        element position;
        view.hasAim =
            aim["position"].get(position) == simdjson::SUCCESS && ReadPosition(position, view.aim);
    }
    Optional(document["canCloseRoom"].get_bool().get(view.canCloseRoom));
    element plane;
    if (document["primaryPlane"].get(plane) == simdjson::SUCCESS && !plane.is_null()) {
        element position;
        view.hasPrimaryPlane = plane["position"].get(position) == simdjson::SUCCESS &&
                               ReadPosition(position, view.primaryPlane);
    }
    element help;
    if (document["hostHelp"].get(help) == simdjson::SUCCESS && !help.is_null()) {
        std::string_view type;
        // Help counts as present only with a readable type; without one hostHelpType is left
        // empty.
        view.hasHostHelp = help["type"].get_string().get(type) == simdjson::SUCCESS;
        view.hostHelpType = type;
        Optional(help["shown"].get_bool().get(view.hostHelpShown));
    }
    capture_ = std::move(view);
    return true;
}

}  // namespace orrin::sim
