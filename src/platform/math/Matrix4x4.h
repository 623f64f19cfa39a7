#pragma once

#include <array>
#include <cassert>
#include <cstddef>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace orrin::platform {

// A 4x4 float matrix acting on column vectors (p' = M * p), stored column-major:
// element (row, col) lives in m[col * 4 + row], so the translation of an affine
// matrix is m[12], m[13], m[14]. This is the layout GPU uniform uploads expect.
struct Matrix4x4 {
    std::array<float, 16> m{};

    constexpr float at(int row, int col) const noexcept {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return m[static_cast<std::size_t>(col * 4 + row)];
    }
    constexpr float& at(int row, int col) noexcept {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return m[static_cast<std::size_t>(col * 4 + row)];
    }

    static constexpr Matrix4x4 zero() noexcept { return {}; }
    static constexpr Matrix4x4 identity() noexcept {
        Matrix4x4 result;
        result.m[0] = result.m[5] = result.m[10] = result.m[15] = 1.0f;
        return result;
    }

    static constexpr Matrix4x4 Translate(const Vec3& offset) noexcept {
        Matrix4x4 result = identity();
        result.m[12] = offset.x;
        result.m[13] = offset.y;
        result.m[14] = offset.z;
        return result;
    }
    // Rotation by the normalised q.
    static Matrix4x4 Rotate(const Quat& q) noexcept { return q.ToMatrix(); }
    static constexpr Matrix4x4 Scale(const Vec3& factors) noexcept {
        Matrix4x4 result;
        result.m[0] = factors.x;
        result.m[5] = factors.y;
        result.m[10] = factors.z;
        result.m[15] = 1.0f;
        return result;
    }
    // Translate(position) * Rotate(rotation) * Scale(scale): scales first, then
    // rotates, then moves. The rotation is normalised first.
    static Matrix4x4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale) noexcept;

    // Projection from camera space to clip space. Camera space is our left-handed
    // frame with the camera looking down +z; this is the classic OpenGL projection
    // applied after negating z, so points in front of the camera (z > 0) get
    // w = z, the near plane maps to NDC z = -1 and the far plane to +1, and x, y
    // inside the frustum land in [-1, 1] after MultiplyPoint's divide. +x stays
    // right and +y stays up on screen.
    //
    // Needs 0 < fovYDegrees < 180, aspect > 0 (width / height), zNear > 0,
    // zFar > 0 and zNear != zFar; anything else gives the zero matrix.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar) noexcept;

    // The xyz part of a column; GetColumn(3) is the translation. Use at() for w.
    constexpr Vec3 GetColumn(int col) const noexcept {
        return {at(0, col), at(1, col), at(2, col)};
    }
    // The first three entries of a row. Use at() for the fourth.
    constexpr Vec3 GetRow(int row) const noexcept { return {at(row, 0), at(row, 1), at(row, 2)}; }

    // Full projective transform of the point (p, 1), divided by the resulting w.
    // A point that lands on w = 0 (the camera plane of a projection) gives
    // non-finite components, as any projective divide would.
    constexpr Vec3 MultiplyPoint(const Vec3& p) const noexcept {
        const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        return MultiplyPoint3x4(p) / w;
    }
    // Affine transform of the point: the bottom row is ignored. Cheaper than
    // MultiplyPoint and exact for TRS matrices.
    constexpr Vec3 MultiplyPoint3x4(const Vec3& p) const noexcept {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Transforms a direction: the upper 3x3 only, translation ignored.
    constexpr Vec3 MultiplyVector(const Vec3& v) const noexcept {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    constexpr Matrix4x4 transpose() const noexcept {
        Matrix4x4 result;
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) {
                result.at(col, row) = at(row, col);
            }
        }
        return result;
    }
    // Computed in double, so cancellation in large matrices stays small.
    float determinant() const noexcept;
    // General 4x4 inverse, computed in double. A singular matrix (determinant
    // exactly zero, or an inverse too large for float) gives the zero matrix, so
    // callers can test for it instead of receiving infinities.
    Matrix4x4 inverse() const noexcept;
};

constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) noexcept {
    Matrix4x4 result;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a.at(row, k) * b.at(k, col);
            }
            result.at(row, col) = sum;
        }
    }
    return result;
}

}  // namespace orrin::platform
