#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/Vec3d.h"

namespace orrin::testing {

// The record names follow the simulator's view (sim/ModuleView.h) so that both read alike.
struct CapturedCorner {
    Vec3d position;
    bool isStartingDoor = false;
    bool isEndingDoor = false;
};

struct CapturedWall {
    Vec3d start;
    Vec3d end;
    double height = 0.0;
};

// Where a corner added now would go.
struct Aim {
    Vec3d position;
    bool snapped = false;
    bool green = false;
};

// The floor the capture stands on; no id once the framework removed its plane.
struct PrimaryPlane {
    std::optional<std::string> id;
    Vec3d position;
};

// The last help the module asked the host for.
struct HostHelp {
    std::string type;
    bool shown = false;
    friend bool operator==(const HostHelp&, const HostHelp&) = default;
};

// The "capture" snapshot of the AR capture scene.
struct CaptureView {
    std::string state;
    std::vector<CapturedCorner> corners;
    std::vector<CapturedWall> walls;
    std::optional<Aim> aim;
    bool canCloseRoom = false;
    std::optional<PrimaryPlane> primaryPlane;
    double undoAlpha = 0.0;
    std::optional<HostHelp> hostHelp;
};

inline std::ostream& operator<<(std::ostream& out, const HostHelp& help) {
    return out << help.type << (help.shown ? " shown" : " hidden");
}

}  // namespace orrin::testing
