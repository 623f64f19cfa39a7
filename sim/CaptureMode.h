#pragma once

#include <string>
#include <string_view>

namespace orrin::sim {

// How the simulated user captures the corners: by hand with the corner and door buttons, or in
// circle mode, letting the host recogniser's detected corners take them. Depth mode runs on a
// device with a depth sensor, with the module's depth-sensor prototype on; its user captures by
// hand. Sensor mode opens the sensor capture, whose camera the host tracks: the user turns on
// one spot and adds each corner where the screen centre meets the floor. Desktop mode runs the AR
// capture on a desktop host with no AR framework: the module's own floor and camera, the user
// pointing with the mouse.
enum class CaptureMode { Hand, Circle, Depth, Sensor, Desktop };

class CaptureModes {
public:
    static constexpr CaptureMode kModes[] = {CaptureMode::Hand, CaptureMode::Circle,
                                             CaptureMode::Depth, CaptureMode::Sensor,
                                             CaptureMode::Desktop};

    static bool Parse(std::string_view text, CaptureMode& mode);
    static std::string_view Name(CaptureMode mode);
    // The names joined by ", ", for messages.
    static std::string Known();
    // The capture configuration a mode runs with, as a file's text: the shipped one with
    // "IsWindoorsEnabled" on, for circle mode "IsUsingTandorCircleMode" too and for depth mode
    // "IsLidarPrototypeEnabled" too. False with the reason when the shipped file lacks a switch.
    static bool ConfigText(CaptureMode mode, std::string& text, std::string& error);
    // Whether the mode's device has a depth sensor.
    static bool HasDepthSensor(CaptureMode mode);
    // Whether the mode runs the AR capture, with its height and doors-and-windows steps (all but
    // sensor mode).
    static bool IsArCapture(CaptureMode mode);
    // Whether the user marks the doors and windows: not on a desktop, where no camera picture
    // reaches the host's recogniser.
    static bool MarksOpenings(CaptureMode mode);
};

}  // namespace orrin::sim
