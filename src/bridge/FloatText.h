#pragma once

#include <string>

namespace orrin {

// A float as the module's logs and the debug console show it: general format with up to seven
// significant digits and a capital exponent (2 -> "2", 0.6 -> "0.6", 1e-05 -> "1E-05"), and
// "NaN", "Infinity", "-Infinity".
void AppendFloatText(std::string& out, float value);
std::string FloatText(float value);

}  // namespace orrin
