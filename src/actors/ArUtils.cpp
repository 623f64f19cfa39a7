#include "actors/ArUtils.h"

#include <cmath>
#include <numbers>

#include "ar/ArPlane.h"
#include "bridge/ArCaptureConfig.h"
#include "platform/math/Quat.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Transform.h"

namespace orrin {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

// Corners are floats, so an angle built as 12.5° reads back a few millionths off; a thousandth
// of a degree is far finer than any corner is placed yet coarse enough that such noise does not
// decide a half step or the 7° limit.
constexpr double kAngleResolutionDeg = 0.001;

// Largest tilt of a floor plane about x and about z, degrees.
constexpr float kMaxPlaneTiltDeg = 1.0f;

void LogError(const char* line) {
    if (platform::Player* player = platform::Player::TryCurrent()) {
        player->LogError(line);
    }
}

double SettleAngleNoise(double degrees) {
    return std::round(degrees / kAngleResolutionDeg) * kAngleResolutionDeg;
}

// Nearest integer, halves to the even one, whatever the floating-point environment says.
double RoundHalfToEven(double value) {
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction != 0.5) {
        return std::round(value);
    }
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

// An Euler angle in [0, 360) within the tilt of 0° either way.
bool IsNearlyZeroTurn(float degrees) {
    return degrees <= kMaxPlaneTiltDeg || degrees >= 360.0f - kMaxPlaneTiltDeg;
}

bool IsLevel(const platform::Quat& rotation) {
    const platform::Vec3 euler = rotation.eulerAngles();
    return IsNearlyZeroTurn(euler.x) && IsNearlyZeroTurn(euler.z);
}

bool IsWithinDistance(float distanceFromCamera, const ArCaptureConfig& config) {
    return config.MinPlaneDistanceFromCamera < distanceFromCamera &&
           distanceFromCamera < config.MaxPlaneDistanceFromCamera;
}

bool IsLargeEnough(platform::Vec2 size) {
    return static_cast<double>(size.x) + size.y >= ArUtils::MIN_PLANE_SIZE;
}

}  // namespace

float ArUtils::GetOrientationSign(const platform::Pose& aimPosition,
                                  const platform::Pose& lastCornerPosition,
                                  const platform::Pose& cameraPosition) {
    const platform::Vec3 toAim = aimPosition.position - lastCornerPosition.position;
    const platform::Vec3 toCamera = cameraPosition.position - lastCornerPosition.position;
    return platform::Vec3::Cross(toAim, toCamera).normalized().y;
}

platform::Vec3 ArUtils::SnapCorner(platform::Vec3 prevPrevCorner, platform::Vec3 prevCorner,
                                   platform::Vec3 currentCorner, float roundingAngle) {
    if (!(roundingAngle > 0.0f) || !std::isfinite(roundingAngle)) {
        LogError("ArUtils.SnapCorner: the rounding angle must be a positive number of degrees.");
        return currentCorner;
    }
    // In double: d is the previous wall's direction back from prevCorner, s = d × (0, 1, 0)
    // its horizontal perpendicular, v the new wall.
    double dx = static_cast<double>(prevPrevCorner.x) - prevCorner.x;
    double dy = static_cast<double>(prevPrevCorner.y) - prevCorner.y;
    double dz = static_cast<double>(prevPrevCorner.z) - prevCorner.z;
    const double previousLength = std::sqrt(dx * dx + dy * dy + dz * dz);
    // A zero or vertical previous wall leaves s zero: no direction to measure angles from.
    if (!(previousLength > 1e-5) || !(std::hypot(dx, dz) > 1e-5 * previousLength)) {
        LogError("ArUtils.SnapCorner: the previous wall has no horizontal direction.");
        return currentCorner;
    }
    dx /= previousLength;
    dy /= previousLength;
    dz /= previousLength;
    const double sx = -dz;
    const double sz = dx;
    const double vx = static_cast<double>(currentCorner.x) - prevCorner.x;
    const double vy = static_cast<double>(currentCorner.y) - prevCorner.y;
    const double vz = static_cast<double>(currentCorner.z) - prevCorner.z;

    // The angle of v from s towards d, and the nearest multiple of the rounding angle.
    const double angle =
        SettleAngleNoise(std::atan2(vx * dx + vy * dy + vz * dz, vx * sx + vz * sz) * kRadToDeg);
    const double snapped = RoundHalfToEven(angle / roundingAngle) * roundingAngle;
    if (std::abs(angle - snapped) > MAX_ANGLE_NORMALIZATION_SNAPPING) {
        return currentCorner;
    }

    // v projected on the snapped direction t = cos·s + sin·d.
    const double cosine = std::cos(snapped * kDegToRad);
    const double sine = std::sin(snapped * kDegToRad);
    const double tx = cosine * sx + sine * dx;
    const double ty = sine * dy;
    const double tz = cosine * sz + sine * dz;
    const double scale = (vx * tx + vy * ty + vz * tz) / (tx * tx + ty * ty + tz * tz);
    return {static_cast<float>(prevCorner.x + tx * scale),
            static_cast<float>(prevCorner.y + ty * scale),
            static_cast<float>(prevCorner.z + tz * scale)};
}

bool ArUtils::CheckIfPlaneIsValid(const ar::ArPlane& plane, float distanceFromCamera,
                                  const ArCaptureConfig& CaptureConfig) {
    return IsLevel(plane.transform().rotation()) &&
           IsWithinDistance(distanceFromCamera, CaptureConfig) && IsLargeEnough(plane.size());
}

}  // namespace orrin
