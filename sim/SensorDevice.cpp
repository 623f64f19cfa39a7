#include "sim/SensorDevice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orrin::sim {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// The step from `from` towards `to` of at most `limit`, the short way round for angles.
double SensorTurnStep(double from, double to, double limit) {
    double difference = std::remainder(to - from, 360.0);
    difference = std::clamp(difference, -limit, limit);
    return from + difference;
}

}  // namespace

SensorDevice::SensorDevice(Vec2 spot, Vec2 origin, Noise& noise)
    : spot_(spot), origin_(origin), noise_(noise) {}

void SensorDevice::AimAt(Vec3 roomPoint) {
    const Angles angles = AnglesTowards({spot_.x, kEyeHeight, spot_.z}, roomPoint);
    wantedYaw_ = angles.yaw;
    wantedPitch_ = angles.pitch;
}

bool SensorDevice::SettledFor(double seconds) const {
    return stillSeconds_ >= seconds;
}

void SensorDevice::Step(double delta) {
    const double limit = kTurnSpeed * delta;
    const double yaw = SensorTurnStep(yaw_, wantedYaw_, limit);
    const double pitch = SensorTurnStep(pitch_, wantedPitch_, limit);
    const bool still = yaw == yaw_ && pitch == pitch_;
    yaw_ = yaw;
    pitch_ = pitch;
    stillSeconds_ = still ? stillSeconds_ + delta : 0.0;
}

SensorPose SensorDevice::Report() {
    const Vec3 shake = noise_.PositionJitter();
    const Vec3 angles = noise_.AngleJitter();
    return {{spot_.x - origin_.x + shake.x, kEyeHeight + shake.y, spot_.z - origin_.z + shake.z},
            {pitch_ + angles.y, yaw_ + angles.x, angles.z}};
}

bool SensorDevice::FloorHit(double height, Vec3 eulerDegrees, Vec3& hit) {
    const Quat rotation = Quat::FromYawPitchRoll(eulerDegrees.y, eulerDegrees.x, eulerDegrees.z);
    const Vec3 forward = rotation.Rotate({0.0, 0.0, 1.0});
    if (!(forward.y < 0.0)) {
        return false;
    }
    const double t = height / -forward.y;
    hit = {forward.x * t, 0.0, forward.z * t};
    return true;
}

SensorDevice::Angles SensorDevice::AnglesTowards(Vec3 eye, Vec3 point) {
    const Vec3 d = point - eye;
    return {std::atan2(d.x, d.z) * kDegreesPerRadian,
            std::atan2(-d.y, d.HorizontalLength()) * kDegreesPerRadian};
}

}  // namespace orrin::sim
