#include "platform/math/Mathf.h"

#include <cmath>
#include <limits>

namespace orrin::platform::Mathf {

float Repeat(float t, float length) noexcept {
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    // Double keeps the fraction of large t. Converting back can still land exactly
    // on length (t = -1e-9 wraps to 359.999999999, which is 360.0f), so fold that
    // onto 0 to keep the range half-open.
    const double len = length;
    const double wrapped = static_cast<double>(t) - std::floor(static_cast<double>(t) / len) * len;
    const auto result = static_cast<float>(wrapped);
    return result >= length ? 0.0f : result;
}

float DeltaAngle(float currentDegrees, float targetDegrees) noexcept {
    float delta = Repeat(targetDegrees - currentDegrees, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

int RoundToInt(float value) noexcept {
    if (std::isnan(value)) {
        return 0;
    }
    // Ties are resolved by hand instead of through the FPU rounding mode, so the
    // result does not depend on whoever last called fesetround. Double holds every
    // float and every int exactly, so the arithmetic and the bounds are exact.
    const double v = value;
    const double floor = std::floor(v);
    const double fraction = v - floor;
    double rounded = floor;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) {
        rounded = floor + 1.0;
    }
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(rounded);
}

}  // namespace orrin::platform::Mathf
