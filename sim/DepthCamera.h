#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "orrin/orrin.h"
#include "sim/Quat.h"
#include "sim/Room.h"
#include "sim/RoomRayCaster.h"
#include "sim/SensorOptics.h"
#include "sim/Vec3.h"

namespace orrin::sim {

// The device's environment depth: an R32F image of metres along the camera's view axis, ray cast
// from the true room through the sensor's optics, and an R8 confidence image beside it with the
// framework's levels (0 low, 1 medium, 2 high): high where the surface is near and faced, lower
// far off or at a grazing angle. A pixel that sees nothing is 0 with low confidence. Both images
// are made once and drawn again in place by each capture; a capture from the pose of the last
// one keeps them as they are.
class DepthCamera {
public:
    static constexpr uint8_t kLow = 0;
    static constexpr uint8_t kMedium = 1;
    static constexpr uint8_t kHigh = 2;
    // High confidence: at most this far and this far off the surface's normal; low beyond
    // either of the far limits.
    static constexpr double kHighDistance = 3.5;
    static constexpr double kHighAngle = 60.0;
    static constexpr double kLowDistance = 5.0;
    static constexpr double kLowAngle = 80.0;

    DepthCamera(const Room& room, const SensorOptics& optics);

    // Draws both images as seen from `eye` (room coordinates, y above the floor) turned by
    // `rotation`.
    void Capture(Vec3 eye, const Quat& rotation);

    const orrin_image& depth() const { return depthImage_; }
    const orrin_image& confidence() const { return confidenceImage_; }
    float DepthAt(int32_t u, int32_t v) const;
    uint8_t ConfidenceAt(int32_t u, int32_t v) const;

private:
    static uint8_t Confidence(double distance, double cosine);

    RoomRayCaster caster_;
    // Per pixel, row by row: the camera-space unit direction through its centre, and the cosine
    // of its angle to the view axis (which turns distance along the ray into depth).
    std::vector<Vec3> rays_;
    std::vector<double> axial_;
    // Camera-space rays along the edges of the view, round it, for leaving out what is not in it.
    std::array<Vec3, 4> viewEdges_;
    std::vector<float> depth_;
    std::vector<uint8_t> confidence_;
    bool captured_ = false;
    Vec3 lastEye_;
    Quat lastRotation_;
    orrin_image depthImage_{};
    orrin_image confidenceImage_{};
};

}  // namespace orrin::sim
