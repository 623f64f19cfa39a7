#include "bridge/DistanceConverter.h"

#include <cmath>
#include <cstdio>

#include "bridge/ArCaptureConfig.h"
#include "platform/runtime/Player.h"

namespace orrin {

namespace {
bool IsReadable(float meters) {
    if (std::isfinite(meters)) {
        return true;
    }
    platform::Player::Current().LogError("DistanceConverter: the distance is not a number");
    return false;
}
}  // namespace

std::string DistanceConverter::FormatDistance(const ArCaptureConfig& config,
                                              float distanceInMeters) {
    if (config.IsUsingImperialMetrics) {
        return ConvertDistanceToImperialString(distanceInMeters);
    }
    if (!IsReadable(distanceInMeters)) {
        return {};
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.2fM", static_cast<double>(distanceInMeters));
    return text;
}

std::string DistanceConverter::ConvertDistanceToImperialString(float meters) {
    if (!IsReadable(meters)) {
        return {};
    }
    // The millimetres are single precision; the foot arithmetic runs in double, which is why
    // 2.54 m (a remainder of 101.6 mm) reads 3 inches rather than 4. The parts stay doubles
    // (printed without decimals) so that no length can overflow an integer; adding 0 turns a
    // negative zero into a plain one.
    const float millimeters = meters * 1000.0f;
    const double mm = static_cast<double>(millimeters);
    const double feet = std::trunc(mm / 304.8) + 0.0;
    const double inches = std::trunc(std::fmod(mm, 304.8) / 25.4) + 0.0;
    char text[96];
    std::snprintf(text, sizeof text, "%.0f'%.0f\"", feet, inches);
    return text;
}

}  // namespace orrin
