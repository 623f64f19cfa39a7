#pragma once

namespace orrin::sim {

// The JPEG frames the sensor capture handed to the host ("sendSensorCaptureTexture", the bytes
// in the data directory's "ar_ai.jpg").
struct SensorFrameFigures {
    int frames = 0;
    int invalid = 0;           // not the announced bytes, not a JPEG, or not the picture's size
    double intervalMin = 0.0;  // seconds between two frames; 0 with fewer than two
    double intervalMean = 0.0;
};

}  // namespace orrin::sim
