#include "platform/math/Vec3.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace orrin::platform {

Vec3 Vec3::normalized() const noexcept {
    const float length = magnitude();
    if (length > 1e-5f) {
        return *this / length;
    }
    return zero();
}

float Vec3::Distance(const Vec3& a, const Vec3& b) noexcept {
    return (a - b).magnitude();
}

Vec3 Vec3::Lerp(const Vec3& a, const Vec3& b, float t) noexcept {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vec3 Vec3::Project(const Vec3& v, const Vec3& onNormal) noexcept {
    const float sqrLength = onNormal.sqrMagnitude();
    // Below this the direction of onNormal is noise; same cut-off as normalized().
    if (sqrLength <= 1e-10f) {
        return zero();
    }
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vec3 Vec3::ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) noexcept {
    return v - Project(v, planeNormal);
}

Vec3 Vec3::Reflect(const Vec3& inDirection, const Vec3& unitNormal) noexcept {
    return inDirection - unitNormal * (2.0f * Dot(unitNormal, inDirection));
}

Vec3 Vec3::MoveTowards(const Vec3& current, const Vec3& target, float maxDistanceDelta) noexcept {
    const Vec3 toTarget = target - current;
    const float distance = toTarget.magnitude();
    if (distance <= maxDistanceDelta || distance == 0.0f) {
        return target;
    }
    return current + toTarget * (maxDistanceDelta / distance);
}

Vec3 Vec3::ClampMagnitude(const Vec3& v, float maxLength) noexcept {
    // A negative limit would flip the vector; treat it as "no length allowed".
    const float limit = Mathf::Max(maxLength, 0.0f);
    const float sqrLength = v.sqrMagnitude();
    if (sqrLength > limit * limit) {
        return v * (limit / std::sqrt(sqrLength));
    }
    return v;
}

float Vec3::Angle(const Vec3& from, const Vec3& to) noexcept {
    if (from.magnitude() <= 1e-5f || to.magnitude() <= 1e-5f) {
        return 0.0f;
    }
    // atan2 of |cross| and dot stays accurate for nearly parallel vectors, where
    // acos of the normalised dot product loses most of its digits.
    return std::atan2(Cross(from, to).magnitude(), Dot(from, to)) * Mathf::kRad2Deg;
}

float Vec3::SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) noexcept {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

}  // namespace orrin::platform
