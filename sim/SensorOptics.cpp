#include "sim/SensorOptics.h"

#include <algorithm>

namespace orrin::sim {

// The camera's picture turned to landscape, scaled to the sensor's pixels.
SensorOptics::SensorOptics(double focal, int32_t intrinsicsWidth, int32_t intrinsicsHeight)
    : fx_(focal * kWidth / std::max(intrinsicsWidth, intrinsicsHeight)),
      fy_(focal * kHeight / std::min(intrinsicsWidth, intrinsicsHeight)),
      portrait_(intrinsicsHeight > intrinsicsWidth) {}

Vec3 SensorOptics::Direction(double u, double v) const {
    // Upright in landscape left: sensor x to the right, y up.
    const double x = (u - cx_) / fx_;
    const double y = (cy_ - v) / fy_;
    // A portrait screen is that landscape view turned a quarter clockwise: the sensor's right
    // is the screen's down, the sensor's up is the screen's right.
    return portrait_ ? Vec3{y, -x, 1.0} : Vec3{x, y, 1.0};
}

}  // namespace orrin::sim
