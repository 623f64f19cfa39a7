#pragma once

#include <string>

namespace orrin {

struct ArCaptureConfig;

// Every length text of the interface: metres with two decimals, or feet and inches.
class DistanceConverter {
public:
    static std::string FormatDistance(const ArCaptureConfig& config, float distanceInMeters);
    // Whole feet and whole inches, both cut towards zero: 1 m reads 3'3".
    static std::string ConvertDistanceToImperialString(float meters);
};

}  // namespace orrin
