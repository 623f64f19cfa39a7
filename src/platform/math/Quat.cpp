#include "platform/math/Quat.h"

#include <cmath>

#include "platform/math/Matrix4x4.h"

namespace orrin::platform {

namespace {

// Quaternion of the rotation whose matrix has columns r, u, f (the images of
// right, up and forward). The basis should be orthonormal; small errors are
// absorbed by the final normalisation. Branching on the largest diagonal term
// keeps the square root away from zero (Shepperd's method).
Quat FromBasis(const Vec3& r, const Vec3& u, const Vec3& f) noexcept {
    const float m00 = r.x, m10 = r.y, m20 = r.z;
    const float m01 = u.x, m11 = u.y, m21 = u.z;
    const float m02 = f.x, m12 = f.y, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;  // 4w
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;  // 4x
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;  // 4y
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;  // 4z
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

// Degrees in [0, 360). Values a hair below zero would otherwise round to 360.0f.
float WrapDegrees(double degrees) noexcept {
    if (degrees < 0.0) {
        degrees += 360.0;
    }
    const auto wrapped = static_cast<float>(degrees);
    // + 0.0f turns -0 into 0: a level rotation must not be written as "-0.0" in the result.
    return wrapped >= 360.0f ? 0.0f : wrapped + 0.0f;
}

}  // namespace

Quat Quat::normalized() const noexcept {
    const float length = std::sqrt(Dot(*this, *this));
    if (length <= 1e-5f) {
        return identity();
    }
    return {x / length, y / length, z / length, w / length};
}

Quat Quat::Inverse(const Quat& q) noexcept {
    const Quat n = q.normalized();
    return {-n.x, -n.y, -n.z, n.w};
}

Quat Quat::AngleAxis(float angleDegrees, const Vec3& axis) noexcept {
    const Vec3 n = axis.normalized();
    if (n == Vec3::zero()) {
        return identity();
    }
    const float half = angleDegrees * Mathf::kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

void Quat::ToAngleAxis(float& angleDegrees, Vec3& axis) const noexcept {
    Quat q = normalized();
    // q and -q are the same turn; picking w >= 0 keeps the angle at or below 180.
    if (q.w < 0.0f) {
        q = {-q.x, -q.y, -q.z, -q.w};
    }
    const Vec3 v{q.x, q.y, q.z};
    const float sinHalf = v.magnitude();
    angleDegrees = 2.0f * std::atan2(sinHalf, q.w) * Mathf::kRad2Deg;
    axis = sinHalf > 0.0f ? v / sinHalf : Vec3::right();
}

Quat Quat::Euler(float xDegrees, float yDegrees, float zDegrees) noexcept {
    const Quat qx = AngleAxis(xDegrees, Vec3::right());
    const Quat qy = AngleAxis(yDegrees, Vec3::up());
    const Quat qz = AngleAxis(zDegrees, Vec3::forward());
    return (qy * qx * qz).normalized();
}

Quat Quat::Euler(const Vec3& eulerDegrees) noexcept {
    return Euler(eulerDegrees.x, eulerDegrees.y, eulerDegrees.z);
}

Vec3 Quat::eulerAngles() const noexcept {
    // Work in double: near the poles y and z come from ratios of tiny numbers.
    const Quat n = normalized();
    const double qx = n.x, qy = n.y, qz = n.z, qw = n.w;
    // The rotation matrix entries we need. With R = Ry * Rx * Rz:
    //   m12 = -sin x,  m02 = sin y cos x,  m22 = cos y cos x,
    //   m10 = cos x sin z,  m11 = cos x cos z,  m00 and m20 give y - z or y + z
    //   once cos x vanishes.
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;
    const double cosX = std::sqrt(m10 * m10 + m11 * m11);
    // cos x below 2e-5 is within ~0.001 degrees of the pole, where float input
    // noise swamps the split between y and z.
    if (cosX < 2e-5) {
        // With sin x = +-1: m00 = cos(y - z sin x) and m20 = -sin(y - z sin x).
        // Only that combination is known, so it all becomes y and z is 0.
        const double pitch = m12 < 0.0 ? 90.0 : -90.0;
        const double yaw = std::atan2(-m20, m00) * kRad2Deg;
        return {WrapDegrees(pitch), WrapDegrees(yaw), 0.0f};
    }
    const double pitch = std::atan2(-m12, cosX) * kRad2Deg;
    const double yaw = std::atan2(m02, m22) * kRad2Deg;
    const double roll = std::atan2(m10, m11) * kRad2Deg;
    return {WrapDegrees(pitch), WrapDegrees(yaw), WrapDegrees(roll)};
}

float Quat::Angle(const Quat& a, const Quat& b) noexcept {
    // The angle of the relative turn, via atan2 so that tiny angles keep their
    // precision (acos of a dot product near 1 does not).
    const Quat r = Inverse(a) * b.normalized();
    const float sinHalf = Vec3{r.x, r.y, r.z}.magnitude();
    return 2.0f * std::atan2(sinHalf, std::fabs(r.w)) * Mathf::kRad2Deg;
}

Quat Quat::LookRotation(const Vec3& forward, const Vec3& up) noexcept {
    const Vec3 f = forward.normalized();
    if (f == Vec3::zero()) {
        return identity();
    }
    const Vec3 r = Vec3::Cross(up, f).normalized();
    if (r == Vec3::zero()) {
        return FromToRotation(Vec3::forward(), f);
    }
    return FromBasis(r, Vec3::Cross(f, r), f);
}

Quat Quat::FromToRotation(const Vec3& from, const Vec3& to) noexcept {
    const Vec3 a = from.normalized();
    const Vec3 b = to.normalized();
    if (a == Vec3::zero() || b == Vec3::zero()) {
        return identity();
    }
    // For unit a and b, (a x b, 1 + a.b) is 2 cos(theta/2) times the wanted
    // quaternion, so normalising it gives the rotation without any trig.
    const Vec3 c = Vec3::Cross(a, b);
    const float d = Vec3::Dot(a, b);
    float w = 1.0f + d;
    if (d < 0.0f) {
        const float sinTheta = c.magnitude();
        if (sinTheta < 1e-6f) {
            // Opposite: the axis of the half turn is ours to choose. The error of
            // doing so is at most the 1e-6 rad left between the inputs.
            Vec3 axis = Vec3::Cross(Vec3::right(), a).normalized();
            if (axis == Vec3::zero()) {
                axis = Vec3::Cross(Vec3::up(), a).normalized();
            }
            return {axis.x, axis.y, axis.z, 0.0f};
        }
        // Near opposite 1 + d cancels to nothing in float; the same value as
        // sin^2 / (1 - cos) keeps its digits.
        w = sinTheta * sinTheta / (1.0f - d);
    }
    // Normalised by hand: near opposite the length can be ~1e-6, below the cut-off
    // where normalized() gives up, yet it is still an exact direction here.
    const float length = std::sqrt(c.sqrMagnitude() + w * w);
    return {c.x / length, c.y / length, c.z / length, w / length};
}

Quat Quat::Slerp(const Quat& a, const Quat& b, float t) noexcept {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quat Quat::SlerpUnclamped(const Quat& a, const Quat& b, float t) noexcept {
    const Quat from = a.normalized();
    Quat to = b.normalized();
    float cosTheta = Dot(from, to);
    if (cosTheta < 0.0f) {
        to = {-to.x, -to.y, -to.z, -to.w};
        cosTheta = -cosTheta;
    }
    float wa = 1.0f - t;
    float wb = t;
    // Close together sin(theta) goes to zero; a normalised lerp is then exact to
    // float precision and avoids dividing by it.
    if (cosTheta < 0.9995f) {
        const float theta = std::acos(cosTheta);
        const float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Quat{from.x * wa + to.x * wb, from.y * wa + to.y * wb, from.z * wa + to.z * wb,
                from.w * wa + to.w * wb}
        .normalized();
}

Quat Quat::Lerp(const Quat& a, const Quat& b, float t) noexcept {
    const float s = Mathf::Clamp01(t);
    const Quat from = a.normalized();
    Quat to = b.normalized();
    if (Dot(from, to) < 0.0f) {
        to = {-to.x, -to.y, -to.z, -to.w};
    }
    return Quat{from.x + (to.x - from.x) * s, from.y + (to.y - from.y) * s,
                from.z + (to.z - from.z) * s, from.w + (to.w - from.w) * s}
        .normalized();
}

Quat Quat::RotateTowards(const Quat& from, const Quat& to, float maxDegreesDelta) noexcept {
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to.normalized();
    }
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quat Quat::FromMatrix(const Matrix4x4& m) noexcept {
    const Vec3 r = m.GetColumn(0).normalized();
    const Vec3 u = m.GetColumn(1).normalized();
    Vec3 f = m.GetColumn(2).normalized();
    if (r == Vec3::zero() || u == Vec3::zero() || f == Vec3::zero()) {
        return identity();
    }
    if (Vec3::Dot(Vec3::Cross(r, u), f) < 0.0f) {
        f = -f;
    }
    return FromBasis(r, u, f);
}

Matrix4x4 Quat::ToMatrix() const noexcept {
    const Quat q = normalized();
    // Columns are the images of right, up and forward.
    const Vec3 columns[3] = {q * Vec3::right(), q * Vec3::up(), q * Vec3::forward()};
    Matrix4x4 result = Matrix4x4::identity();
    for (int col = 0; col < 3; ++col) {
        result.at(0, col) = columns[col].x;
        result.at(1, col) = columns[col].y;
        result.at(2, col) = columns[col].z;
    }
    return result;
}

}  // namespace orrin::platform
