#pragma once

#include <string>

namespace Veranto::Extensions {

// Number formatting and range tests shared by the capture code.
class NumberExtensions {
public:
    // One decimal ("0.5"); no scaling and no percent sign despite the name.
    static std::string toSimplePercentageString(double number);
    // Three decimals ("0.500").
    static std::string toPercentageString(double number);
    // value · 10^digits cut towards zero, divided by 10^digits.
    static float Truncate(float value, int digits);
    // minRange < number < maxRange.
    static bool IsInRange(float number, float minRange, float maxRange);
    // The range widened by maxRangeDiff at both ends, still strict.
    static bool IsInApproximateRange(float number, float minRange, float maxRange,
                                     float maxRangeDiff);

private:
    // Fixed-point text with `decimals` decimals, rounded half away from zero on the number's
    // 15 significant digits.
    static std::string FormatFixed(double number, int decimals);
};

}  // namespace Veranto::Extensions
