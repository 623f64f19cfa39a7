#pragma once

#include <simdjson.h>

#include <string>
#include <string_view>
#include <vector>

#include "orrin/orrin.h"
#include "sim/RoomResult.h"
#include "sim/Vec3.h"

namespace orrin::sim {

// One active interface object of the "ui" inspection.
struct UiElement {
    std::string name;
    double alpha = 0.0;
    bool interactable = false;
};

// What the "capture" inspection shows; `present` is false outside the AR capture.
struct CaptureView {
    bool present = false;
    std::string state;
    std::vector<CapturedCorner> corners;
    bool hasAim = false;
    Vec3 aim;
    bool canCloseRoom = false;
    bool hasPrimaryPlane = false;
    Vec3 primaryPlane;
    bool hasHostHelp = false;
    std::string hostHelpType;
    bool hostHelpShown = false;
};

// What a user sees of the module, read through inspection only: the active interface objects
// and the capture. Refreshed when the user looks; valid until the next Refresh.
class ModuleView {
public:
    // False when the module refused an inspection (nothing is changed then).
    bool Refresh(orrin_module* module);

    const CaptureView& capture() const { return capture_; }
    const std::vector<UiElement>& ui() const { return ui_; }
    // Active and visible enough to be seen, pressable or not.
    bool IsShown(std::string_view name) const;
    // Active, interactable and visible enough to be tapped.
    bool IsPressable(std::string_view name) const;
    // Active and interactable, however faint: a cell of a scrolling list, which shows in full
    // once scrolled to.
    bool IsInList(std::string_view name) const;
    // The pressable objects whose names end with `suffix`, in scene order.
    std::vector<std::string> PressableEndingWith(std::string_view suffix) const;

    // The open scene's index, or -1.
    static int SceneIndex(orrin_module* module);

    // Below this an element is too faint for a user to go for.
    static constexpr double kVisibleAlpha = 0.5;

private:
    bool ReadUi(std::string_view json);
    bool ReadCapture(std::string_view json);

    simdjson::dom::parser parser_;
    std::vector<UiElement> ui_;
    CaptureView capture_;
};

}  // namespace orrin::sim
