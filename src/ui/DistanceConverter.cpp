#include "ui/DistanceConverter.h"

#include <cmath>
#include <cstdio>

#include "bridge/ArCaptureConfig.h"

namespace orrin {

std::string DistanceConverter::FormatDistance(const ArCaptureConfig& config,
                                              float distanceInMeters) {
    if (config.IsUsingImperialMetrics) {
        return ConvertDistanceToImperialString(distanceInMeters);
    }
    char text[48];
    std::snprintf(text, sizeof text, "%.2fM", static_cast<double>(distanceInMeters));
    return text;
}

std::string DistanceConverter::ConvertDistanceToImperialString(float meters) {
    // The millimetres are single precision; the foot arithmetic runs in double, which is why
    // 2.54 m (a remainder of 101.6 mm) reads 3 inches rather than 4.
    const float millimeters = meters * 1000.0f;
    const double mm = static_cast<double>(millimeters);
    const auto feet = static_cast<long long>(std::trunc(mm / 304.8));
    const auto inches = static_cast<long long>(std::trunc(std::fmod(mm, 304.8) / 25.4));
    return std::to_string(feet) + "'" + std::to_string(inches) + "\"";
}

}  // namespace orrin
