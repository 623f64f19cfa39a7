#include "sensor/SensorCameraConfig.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace orrin {

namespace {

// General format with up to seven significant digits, as the host's values read in its own
// logs: 1000 -> "1000", 4.25 -> "4.25", 1e-05 -> "1E-05".
void AppendSensorConfigNumber(std::string& out, float value) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    char text[32];
    auto [end, code] =
        std::to_chars(text, text + sizeof(text), value, std::chars_format::general, 7);
    if (code != std::errc()) {
        out += '?';
        return;
    }
    for (char* p = text; p != end; ++p) {
        out += *p == 'e' ? 'E' : *p;
    }
}

}  // namespace

std::string SensorCameraConfig::ToString() const {
    std::string text = "FOVX: ";
    AppendSensorConfigNumber(text, FovX);
    text += " Y ";
    AppendSensorConfigNumber(text, FovY);
    text += " - Focal ";
    AppendSensorConfigNumber(text, FocalLength);
    text += " with sensor X ";
    AppendSensorConfigNumber(text, SensorSizeX);
    text += " and Y ";
    AppendSensorConfigNumber(text, SensorSizeY);
    return text;
}

}  // namespace orrin
