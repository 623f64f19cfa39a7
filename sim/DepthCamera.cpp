#include "sim/DepthCamera.h"

#include <cmath>
#include <numbers>

namespace orrin::sim {

namespace {

constexpr size_t kPixels = static_cast<size_t>(SensorOptics::kWidth) * SensorOptics::kHeight;

double CosineOf(double degrees) {
    return std::cos(degrees * std::numbers::pi / 180.0);
}

}  // namespace

DepthCamera::DepthCamera(const Room& room, const SensorOptics& optics)
    : caster_(room), depth_(kPixels, 0.0f), confidence_(kPixels, kLow) {
    rays_.reserve(kPixels);
    axial_.reserve(kPixels);
    for (int32_t v = 0; v < SensorOptics::kHeight; ++v) {
        for (int32_t u = 0; u < SensorOptics::kWidth; ++u) {
            const Vec3 direction = optics.Direction(u + 0.5, v + 0.5);
            const double length = direction.Length();
            rays_.push_back(direction * (1.0 / length));
            axial_.push_back(1.0 / length);
        }
    }
    const double width = SensorOptics::kWidth;
    const double height = SensorOptics::kHeight;
    viewEdges_ = {optics.Direction(0, 0), optics.Direction(width, 0),
                  optics.Direction(width, height), optics.Direction(0, height)};
    depthImage_.format = ORRIN_PIXEL_FORMAT_R32F;
    depthImage_.width = SensorOptics::kWidth;
    depthImage_.height = SensorOptics::kHeight;
    depthImage_.planes[0] = reinterpret_cast<const uint8_t*>(depth_.data());
    depthImage_.strides[0] = static_cast<int32_t>(SensorOptics::kWidth * sizeof(float));
    confidenceImage_.format = ORRIN_PIXEL_FORMAT_R8;
    confidenceImage_.width = SensorOptics::kWidth;
    confidenceImage_.height = SensorOptics::kHeight;
    confidenceImage_.planes[0] = confidence_.data();
    confidenceImage_.strides[0] = SensorOptics::kWidth;
}

void DepthCamera::Capture(Vec3 eye, const Quat& rotation) {
    // A device held still sees what it saw: most frames of a capture while the user holds the
    // aim.
    if (captured_ && eye == lastEye_ && rotation.x == lastRotation_.x &&
        rotation.y == lastRotation_.y && rotation.z == lastRotation_.z &&
        rotation.w == lastRotation_.w) {
        return;
    }
    captured_ = true;
    lastEye_ = eye;
    lastRotation_ = rotation;
    // The rotation as the images of the axes, applied to every pixel's ray.
    const Vec3 right = rotation.Rotate({1.0, 0.0, 0.0});
    const Vec3 up = rotation.Rotate({0.0, 1.0, 0.0});
    const Vec3 forward = rotation.Rotate({0.0, 0.0, 1.0});
    std::array<Vec3, 4> edges;
    for (size_t i = 0; i < edges.size(); ++i) {
        edges[i] = rotation.Rotate(viewEdges_[i]);
    }
    caster_.MoveTo(eye, edges);
    for (size_t i = 0; i < kPixels; ++i) {
        const Vec3 ray = rays_[i];
        const Vec3 direction{right.x * ray.x + up.x * ray.y + forward.x * ray.z,
                             right.y * ray.x + up.y * ray.y + forward.y * ray.z,
                             right.z * ray.x + up.z * ray.y + forward.z * ray.z};
        const RoomHit hit = caster_.Cast(direction);
        if (hit.surface == RoomSurface::None) {
            depth_[i] = 0.0f;
            confidence_[i] = kLow;
            continue;
        }
        depth_[i] = static_cast<float>(hit.distance * axial_[i]);
        const double cosine =
            -(direction.x * hit.normal.x + direction.y * hit.normal.y + direction.z * hit.normal.z);
        confidence_[i] = Confidence(hit.distance, cosine);
    }
}

float DepthCamera::DepthAt(int32_t u, int32_t v) const {
    return depth_[static_cast<size_t>(v) * SensorOptics::kWidth + static_cast<size_t>(u)];
}

uint8_t DepthCamera::ConfidenceAt(int32_t u, int32_t v) const {
    return confidence_[static_cast<size_t>(v) * SensorOptics::kWidth + static_cast<size_t>(u)];
}

uint8_t DepthCamera::Confidence(double distance, double cosine) {
    static const double highCosine = CosineOf(kHighAngle);
    static const double lowCosine = CosineOf(kLowAngle);
    if (distance > kLowDistance || cosine < lowCosine) {
        return kLow;
    }
    return distance <= kHighDistance && cosine >= highCosine ? kHigh : kMedium;
}

}  // namespace orrin::sim
