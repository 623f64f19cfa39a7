#pragma once

#include <string>

namespace orrin {

// The host camera's optics as the sensor capture's virtual cameras take them (from a type 9).
struct SensorCameraConfig {
    float FovX = 0.0f;         // an angle in thousandths of a radian
    float FovY = 0.0f;         // carried, not used
    float FocalLength = 0.0f;  // millimetres; 0 or less: no physical camera model
    float SensorSizeX = 0.0f;  // millimetres
    float SensorSizeY = 0.0f;  // millimetres

    // "FOVX: {0} Y {1} - Focal {2} with sensor X {3} and Y {4}".
    std::string ToString() const;
};

}  // namespace orrin
