#include "capture/NumberExtensions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Veranto::Extensions {

namespace {

// Decimal digits shown of a double before rounding to the wanted decimals, so that 0.15 (stored
// as 0.14999…) still rounds up as written.
constexpr int kSignificantDigits = 15;

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::string NumberExtensions::toSimplePercentageString(double number) {
    return FormatFixed(number, 1);
}

std::string NumberExtensions::toPercentageString(double number) {
    return FormatFixed(number, 3);
}

float NumberExtensions::Truncate(float value, int digits) {
    // Beyond ±60 the answer no longer changes (0, or the value itself) for any float.
    const double scale = std::pow(10.0, std::clamp(digits, -60, 60));
    // Scaled at float precision: 0.29f is 0.28999999…, yet 0.29f · 100 reads back as 29,
    // which is what the caller wrote.
    const float scaled = static_cast<float>(value * scale);
    if (!std::isfinite(scaled)) {
        // Too large to have digits at that place, or not a number at all.
        return value;
    }
    return static_cast<float>(std::trunc(scaled) / scale);
}

bool NumberExtensions::IsInRange(float number, float minRange, float maxRange) {
    return minRange < number && number < maxRange;
}

bool NumberExtensions::IsInApproximateRange(float number, float minRange, float maxRange,
                                            float maxRangeDiff) {
    return minRange - maxRangeDiff < number && number < maxRange + maxRangeDiff;
}

std::string NumberExtensions::FormatFixed(double number, int decimals) {
    if (std::isnan(number)) {
        return "NaN";
    }
    if (std::isinf(number)) {
        return number > 0 ? "Infinity" : "-Infinity";
    }

    // d.dddddddddddddde±x: the significant digits and the power of ten of the first one.
    char scientific[40];
    std::snprintf(scientific, sizeof scientific, "%.*e", kSignificantDigits - 1, std::fabs(number));
    std::string significant(1, scientific[0]);
    significant.append(scientific + 2, kSignificantDigits - 1);
    const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);

    // The digits of |number| · 10^decimals, rounded half away from zero.
    const int kept = exponent + 1 + decimals;
    std::string digits = kept > 0 ? significant.substr(0, std::min(kept, kSignificantDigits)) : "";
    if (kept > kSignificantDigits) {
        digits.append(kept - kSignificantDigits, '0');
    }
    if (kept >= 0 && kept < kSignificantDigits && significant[kept] >= '5') {
        Increment(digits);
    }
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));

    // A value that rounds to zero shows no sign.
    const bool negative = number < 0 && !digits.empty();
    if (digits.size() < static_cast<std::size_t>(decimals) + 1) {
        digits.insert(0, decimals + 1 - digits.size(), '0');
    }
    if (decimals > 0) {
        digits.insert(digits.size() - decimals, 1, '.');
    }
    return negative ? "-" + digits : digits;
}

}  // namespace Veranto::Extensions
