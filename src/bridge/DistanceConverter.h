#pragma once

#include <string>

namespace orrin {

struct ArCaptureConfig;

// Every length text of the interface: metres with two decimals, or feet and inches.
class DistanceConverter {
public:
    // A length that is not a finite number reads as the empty text, with one error line.
    static std::string FormatDistance(const ArCaptureConfig& config, float distanceInMeters);
    // Whole feet and whole inches, both cut towards zero: 1 m reads 3'3".
    static std::string ConvertDistanceToImperialString(float meters);
};

}  // namespace orrin
