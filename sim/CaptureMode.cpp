#include "sim/CaptureMode.h"

#include <vector>

#include "sim/SimAssets.h"

namespace orrin::sim {

namespace {

// Turns `"member": false` on in `text`; false when the member is not there so written.
bool SwitchOn(std::string& text, std::string_view member) {
    std::string key;
    key += '"';
    key += member;
    key += "\": ";
    const size_t at = text.find(key + "false");
    if (at == std::string::npos) {
        return false;
    }
    text.replace(at + key.size(), 5, "true");
    return true;
}

}  // namespace

bool CaptureModes::Parse(std::string_view text, CaptureMode& mode) {
    for (CaptureMode candidate : kModes) {
        if (text == Name(candidate)) {
            mode = candidate;
            return true;
        }
    }
    return false;
}

std::string_view CaptureModes::Name(CaptureMode mode) {
    switch (mode) {
        case CaptureMode::Hand:
            return "hand";
        case CaptureMode::Circle:
            return "circle";
        case CaptureMode::Depth:
            return "depth";
        case CaptureMode::Sensor:
            return "sensor";
        case CaptureMode::Desktop:
            return "desktop";
    }
    return "hand";
}

std::string CaptureModes::Known() {
    std::string names;
    for (CaptureMode mode : kModes) {
        names += (names.empty() ? "" : ", ") + std::string(Name(mode));
    }
    return names;
}

bool CaptureModes::HasDepthSensor(CaptureMode mode) {
    return mode == CaptureMode::Depth;
}

bool CaptureModes::IsArCapture(CaptureMode mode) {
    return mode != CaptureMode::Sensor;
}

bool CaptureModes::MarksOpenings(CaptureMode mode) {
    return IsArCapture(mode) && mode != CaptureMode::Desktop;
}

bool CaptureModes::ConfigText(CaptureMode mode, std::string& text, std::string& error) {
    text.clear();
    // Every mode captures the doors and windows with the host's recogniser; circle mode also
    // takes its corners from it; depth mode runs the depth-sensor prototype.
    std::string config(SimAssets::CaptureConfig());
    std::vector<const char*> members{"IsWindoorsEnabled"};
    if (mode == CaptureMode::Circle) {
        members.push_back("IsUsingTandorCircleMode");
    }
    if (mode == CaptureMode::Depth) {
        members.push_back("IsLidarPrototypeEnabled");
    }
    for (const char* member : members) {
        if (!SwitchOn(config, member)) {
            error = std::string("the shipped capture configuration has no \"") + member +
                    "\": false to turn on for " + std::string(Name(mode)) + " mode";
            return false;
        }
    }
    text = std::move(config);
    return true;
}

}  // namespace orrin::sim
