#pragma once

#include <cstdint>

#include "sim/Vec3.h"

namespace orrin::sim {

// The depth sensor's view: the device camera's optics at the sensor's 256x192 pixels, in the
// sensor's own orientation — upright when the device is held in landscape left, so under a
// portrait screen its rows run along the screen's height. The principal point is the image
// centre, as the device camera reports it.
class SensorOptics {
public:
    static constexpr int32_t kWidth = 256;
    static constexpr int32_t kHeight = 192;

    // `focal`, `intrinsicsWidth` and `intrinsicsHeight`: the device camera's intrinsics as fed
    // to the module, upright in the screen's orientation (portrait when taller than wide).
    SensorOptics(double focal, int32_t intrinsicsWidth, int32_t intrinsicsHeight);

    // The camera-space direction (x right, y up on the screen, z forward, z = 1) through the
    // sensor point (u, v), pixels from the sensor image's top-left.
    Vec3 Direction(double u, double v) const;

    double fx() const { return fx_; }
    double fy() const { return fy_; }
    double cx() const { return cx_; }
    double cy() const { return cy_; }
    bool portrait() const { return portrait_; }

private:
    double fx_;
    double fy_;
    double cx_ = kWidth / 2.0;
    double cy_ = kHeight / 2.0;
    bool portrait_;
};

}  // namespace orrin::sim
