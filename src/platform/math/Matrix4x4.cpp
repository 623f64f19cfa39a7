/*
 * Builds transform and projection matrices and computes determinants and inverses. Determinant and
 * inverse share one path: ComputeMinors reduces the matrix to 2x2 minors in double, Determinant
 * combines them, and inverse reuses the same minors for its cofactors. Rejected projection
 * parameters and matrices without a usable inverse give zero() rather than an error, so callers
 * have to look for that result.
 */
#include "platform/math/Matrix4x4.h"

#include <array>
#include <cmath>

#include "platform/math/Mathf.h"

namespace orrin::platform {

namespace {

// Cofactor expansion by the 2x2 minors of the top and bottom row pairs: each
// minor is shared between several cofactors, which keeps this cheap.
struct Minors {
    std::array<double, 6> top;     // 2x2 minors of rows 0 and 1
    std::array<double, 6> bottom;  // 2x2 minors of rows 2 and 3
};

Minors ComputeMinors(const Matrix4x4& m) noexcept {
    auto e = [&m](int row, int col) { return static_cast<double>(m.at(row, col)); };
    Minors minors{};
    // Both arrays go through the column pairs in the order 01, 02, 03, 12, 13, 23. Determinant and
    // inverse pick minors by index, so this order must not change.
    minors.top = {e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1), e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2),
                  e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3), e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2),
                  e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3), e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3)};
    minors.bottom = {e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1), e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2),
                     e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3), e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2),
                     e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3), e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3)};
    return minors;
}

double Determinant(const Minors& n) noexcept {
    const auto& s = n.top;
    const auto& c = n.bottom;
    // Each product pairs index i with 5 - i, whose columns are complementary: s[1] covers columns
    // 0 and 2, c[4] columns 1 and 3.
    return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
}

}  // namespace

Matrix4x4 Matrix4x4::TRS(const Vec3& position, const Quat& rotation, const Vec3& scale) noexcept {
    Matrix4x4 result = rotation.ToMatrix();
    const float factors[3] = {scale.x, scale.y, scale.z};
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row) {
            // Scaling columns rather than rows makes scale act before rotation, along the
            // unrotated axes.
            result.at(row, col) *= factors[col];
        }
    }
    result.m[12] = position.x;
    result.m[13] = position.y;
    result.m[14] = position.z;
    return result;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear,
                                 float zFar) noexcept {
    // Written as a negated conjunction so that a NaN argument also fails. zNear may exceed zFar;
    // only equality is refused, as it would divide by zero below.
    if (!(fovYDegrees > 0.0f && fovYDegrees < 180.0f && aspect > 0.0f && zNear > 0.0f &&
          zFar > 0.0f && zNear != zFar)) {
        return zero();
    }
    const float focal = 1.0f / std::tan(fovYDegrees * Mathf::kDeg2Rad * 0.5f);
    Matrix4x4 result;
    result.at(0, 0) = focal / aspect;
    result.at(1, 1) = focal;
    // The OpenGL z row and w row with the sign of the z column flipped, because our
    // camera looks down +z instead of -z.
    result.at(2, 2) = (zFar + zNear) / (zFar - zNear);
    // With zNear 1 and zFar 3 the z row is 2z - 3: depth 1 gives -1 and depth 3 gives 3, which
    // after division by depth become -1 and 1.
    result.at(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    result.at(3, 2) = 1.0f;
    return result;
}

float Matrix4x4::determinant() const noexcept {
    return static_cast<float>(Determinant(ComputeMinors(*this)));
}

Matrix4x4 Matrix4x4::inverse() const noexcept {
    const Minors n = ComputeMinors(*this);
    const double det = Determinant(n);
    // Tested in double: a uniform scale of 1e-20 has determinant 1e-60, which determinant()
    // returns as 0, yet it still inverts here.
    if (det == 0.0) {
        return zero();
    }
    const double inv = 1.0 / det;
    const auto& s = n.top;
    const auto& c = n.bottom;
    auto e = [this](int row, int col) { return static_cast<double>(at(row, col)); };

    // Adjugate entries, each one cofactor built from a row of the matrix and the
    // shared minors above.
    const double adj[4][4] = {
        {e(1, 1) * c[5] - e(1, 2) * c[4] + e(1, 3) * c[3],
         -e(0, 1) * c[5] + e(0, 2) * c[4] - e(0, 3) * c[3],
         e(3, 1) * s[5] - e(3, 2) * s[4] + e(3, 3) * s[3],
         -e(2, 1) * s[5] + e(2, 2) * s[4] - e(2, 3) * s[3]},
        {-e(1, 0) * c[5] + e(1, 2) * c[2] - e(1, 3) * c[1],
         e(0, 0) * c[5] - e(0, 2) * c[2] + e(0, 3) * c[1],
         -e(3, 0) * s[5] + e(3, 2) * s[2] - e(3, 3) * s[1],
         e(2, 0) * s[5] - e(2, 2) * s[2] + e(2, 3) * s[1]},
        {e(1, 0) * c[4] - e(1, 1) * c[2] + e(1, 3) * c[0],
         -e(0, 0) * c[4] + e(0, 1) * c[2] - e(0, 3) * c[0],
         e(3, 0) * s[4] - e(3, 1) * s[2] + e(3, 3) * s[0],
         -e(2, 0) * s[4] + e(2, 1) * s[2] - e(2, 3) * s[0]},
        {-e(1, 0) * c[3] + e(1, 1) * c[1] - e(1, 2) * c[0],
         e(0, 0) * c[3] - e(0, 1) * c[1] + e(0, 2) * c[0],
         -e(3, 0) * s[3] + e(3, 1) * s[1] - e(3, 2) * s[0],
         e(2, 0) * s[3] - e(2, 1) * s[1] + e(2, 2) * s[0]},
    };

    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const auto value = static_cast<float>(adj[row][col] * inv);
            // Catches entries too large for float, and NaN input, which passes the zero test
            // above. One bad entry discards the whole result.
            if (!std::isfinite(value)) {
                return zero();
            }
            result.at(row, col) = value;
        }
    }
    return result;
}

}  // namespace orrin::platform
