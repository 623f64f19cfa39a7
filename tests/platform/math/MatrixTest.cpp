/*
 * Pins down how Matrix4x4 stores, multiplies, inverts and projects, using values worked out by
 * hand. Each test builds its own matrices, and General() returns a fresh one per call, so no state
 * is shared and the tests can run in any order. Vec3 results go through Vec3's ==, which forgives
 * a distance of about 1e-5, so rounding in rotations does not fail them. Whole matrices go through
 * MatricesNear, with a tolerance of 0.0f where the result has to be exact.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathTestSupport.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace orrin::platform {
namespace {

using test::MatricesNear;

// A matrix with no special structure, so the general inverse is exercised beyond
// the affine case.
Matrix4x4 General() {
    // The loops below write all 16 entries, so the starting contents of m do not matter.
    Matrix4x4 m;
    // Laid out as on paper and copied through at(row, col). Copying the block straight into the
    // column-major array would give the transpose.
    const float rows[4][4] = {
        {2.0f, -1.0f, 0.5f, 3.0f},
        {0.0f, 1.5f, -2.0f, 1.0f},
        {1.0f, 0.25f, 3.0f, -1.0f},
        {0.5f, -0.5f, 1.0f, 2.0f},
    };
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            m.at(row, col) = rows[row][col];
        }
    }
    return m;
}

// Entry (row, col) lives at m[col * 4 + row], so a translation, which sits in column 3, fills
// m[12] to m[14].
TEST(Matrix4x4Test, StorageIsColumnMajor) {
    const Matrix4x4 t = Matrix4x4::Translate({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(t.at(0, 3), 1.0f);
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t.GetColumn(3), (Vec3{1.0f, 2.0f, 3.0f}));
    // GetRow returns three components and drops the fourth. Row 0 is (1, 0, 0, 1) here, and the
    // translation's x does not show.
    EXPECT_EQ(t.GetRow(0), Vec3::right());
    EXPECT_EQ(t.GetRow(3), Vec3::zero());
    // GetRow(3) above cannot see the corner entry, so it is read separately.
    EXPECT_EQ(t.at(3, 3), 1.0f);

    Matrix4x4 m;
    // An entry off the diagonal tells rows from columns: (1, 2) is stored at index 9, whereas
    // row-major order would put it at 6.
    m.at(1, 2) = 5.0f;
    EXPECT_EQ(m.m[2 * 4 + 1], 5.0f);
    EXPECT_EQ(m.transpose().at(2, 1), 5.0f);
    EXPECT_EQ(m.transpose().at(1, 2), 0.0f);
    // Transposing just moves values, so two passes must restore them bit for bit.
    EXPECT_TRUE(MatricesNear(General().transpose().transpose(), General(), 0.0f));
}

TEST(Matrix4x4Test, IdentityAndZero) {
    const Vec3 p{1.0f, -2.0f, 3.0f};
    EXPECT_EQ(Matrix4x4::identity().MultiplyPoint(p), p);
    // Both orders are checked because the matrix product does not commute. Multiplying by 0 and 1
    // does not round, so zero tolerance is fair.
    EXPECT_TRUE(MatricesNear(Matrix4x4::identity() * General(), General(), 0.0f));
    EXPECT_TRUE(MatricesNear(General() * Matrix4x4::identity(), General(), 0.0f));
    for (float value : Matrix4x4::zero().m) {
        EXPECT_EQ(value, 0.0f);
    }
}

// The three scale factors differ, so a wrong order shows up: rotating forward before scaling would
// stretch it by 2 instead of 4 and end at (12, 0, -5).
TEST(Matrix4x4Test, TrsScalesThenRotatesThenMoves) {
    const Vec3 position{10.0f, 0.0f, -5.0f};
    const Quat rotation = Quat::AngleAxis(90.0f, Vec3::up());
    const Vec3 scale{2.0f, 3.0f, 4.0f};
    const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);

    // forward * 4 = (0,0,4); turned to (4,0,0); moved to (14,0,-5).
    EXPECT_EQ(m.MultiplyPoint(Vec3::forward()), (Vec3{14.0f, 0.0f, -5.0f}));
    // The bottom row of a TRS is (0, 0, 0, 1), so w is 1 and skipping the divide changes nothing.
    EXPECT_EQ(m.MultiplyPoint3x4(Vec3::forward()), (Vec3{14.0f, 0.0f, -5.0f}));
    // right * 2 = (2,0,0); turned to (0,0,-2); moved to (10,0,-7).
    EXPECT_EQ(m.MultiplyPoint(Vec3::right()), (Vec3{10.0f, 0.0f, -7.0f}));
    // Vectors skip the translation.
    EXPECT_EQ(m.MultiplyVector(Vec3::right()), (Vec3{0.0f, 0.0f, -2.0f}));
    // Up lies on the rotation axis, so just the scale of 3 reaches it.
    EXPECT_EQ(m.MultiplyVector(Vec3::up()), (Vec3{0.0f, 3.0f, 0.0f}));

    // The rightmost factor acts on a point first, so scale is written last.
    const Matrix4x4 composed =
        Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale);
    EXPECT_TRUE(MatricesNear(m, composed));
}

TEST(Matrix4x4Test, ProductAppliesTheRightOperandFirst) {
    const Matrix4x4 move = Matrix4x4::Translate({1.0f, 0.0f, 0.0f});
    const Matrix4x4 turn = Matrix4x4::Rotate(Quat::AngleAxis(90.0f, Vec3::up()));
    // Turn forward to right, then move: (2, 0, 0).
    EXPECT_EQ((move * turn).MultiplyPoint(Vec3::forward()), (Vec3{2.0f, 0.0f, 0.0f}));
    // Move forward to (1, 0, 1), then turn: (1, 0, -1).
    EXPECT_EQ((turn * move).MultiplyPoint(Vec3::forward()), (Vec3{1.0f, 0.0f, -1.0f}));

    // General() has a bottom row that makes w differ from 1. Here p moves to (1.5, -1, 2) and w
    // becomes 0.75 + 0.5 + 2 + 2 = 5.25. Both sides still agree because move itself keeps w at 1.
    const Vec3 p{0.5f, -1.0f, 2.0f};
    EXPECT_EQ((General() * move).MultiplyPoint(p), General().MultiplyPoint(move.MultiplyPoint(p)));
}

TEST(Matrix4x4Test, RotateMatchesQuaternionRotation) {
    const Quat q = Quat::Euler(35.0f, -120.0f, 80.0f);
    const Vec3 v{0.3f, 2.0f, -1.5f};
    // Ties the matrix to the quaternion operator, so the two ways of rotating cannot drift apart
    // in direction or handedness.
    EXPECT_EQ(Matrix4x4::Rotate(q).MultiplyVector(v), q * v);
    // With no translation, a point and a direction turn alike.
    EXPECT_EQ(Matrix4x4::Rotate(q).MultiplyPoint(v), q * v);
}

TEST(Matrix4x4Test, MultiplyPointDividesByW) {
    Matrix4x4 m = Matrix4x4::identity();
    m.at(3, 2) = 1.0f;  // w = z + 1
    m.at(3, 3) = 1.0f;
    // z = 1 gives w = 2, so x, y and z are all halved.
    EXPECT_EQ(m.MultiplyPoint({2.0f, 4.0f, 1.0f}), (Vec3{1.0f, 2.0f, 0.5f}));
    // The affine version ignores the bottom row.
    EXPECT_EQ(m.MultiplyPoint3x4({2.0f, 4.0f, 1.0f}), (Vec3{2.0f, 4.0f, 1.0f}));
}

// The determinant is the signed volume scale: a mirror makes it negative and a flattened axis
// makes it zero.
TEST(Matrix4x4Test, Determinant) {
    struct Case {
        const char* name;
        Matrix4x4 m;
        float expected;
    };
    // For a TRS it is the product of the scales, 2 * 0.5 * 3 = 3, as rotation and translation
    // contribute nothing. For General(), expanding down column 0 gives 2 * 12.25 + 1 * 4.75 - 0.5
    // * 16.875 = 20.8125.
    const Case cases[] = {
        {"identity", Matrix4x4::identity(), 1.0f},
        {"scale", Matrix4x4::Scale({2.0f, 3.0f, 4.0f}), 24.0f},
        {"mirror", Matrix4x4::Scale({-1.0f, 1.0f, 1.0f}), -1.0f},
        {"trs",
         Matrix4x4::TRS({5.0f, 6.0f, 7.0f}, Quat::Euler(10.0f, 20.0f, 30.0f), {2.0f, 0.5f, 3.0f}),
         3.0f},
        {"flattened", Matrix4x4::Scale({1.0f, 0.0f, 1.0f}), 0.0f},
        {"general", General(), 20.8125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Near 20.8 neighbouring floats are about 1.9e-6 apart, so this tolerance leaves room for
        // roughly five steps of rounding.
        EXPECT_NEAR(c.m.determinant(), c.expected, 1e-5f);
    }
}

TEST(Matrix4x4Test, InverseOfTrsUndoesIt) {
    const Vec3 position{1.5f, -2.0f, 30.0f};
    const Quat rotation = Quat::Euler(25.0f, 140.0f, -60.0f);
    const Vec3 scale{2.0f, 0.25f, 5.0f};
    const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
    const Matrix4x4 inv = m.inverse();

    EXPECT_TRUE(MatricesNear(m * inv, Matrix4x4::identity()));
    EXPECT_TRUE(MatricesNear(inv * m, Matrix4x4::identity()));
    // The inverse of a TRS is the inverse parts in reverse order.
    const Matrix4x4 expected = Matrix4x4::Scale({0.5f, 4.0f, 0.2f}) *
                               Matrix4x4::Rotate(Quat::Inverse(rotation)) *
                               Matrix4x4::Translate(-position);
    // Compares against an inverse built without inverse(): the scales become 1/2, 1/0.25 and 1/5,
    // and the position is negated.
    EXPECT_TRUE(MatricesNear(inv, expected));
    const Vec3 p{3.0f, 4.0f, -5.0f};
    // p is scaled to (6, 1, -25), rotated and moved, and the inverse has to take back those steps.
    EXPECT_EQ(inv.MultiplyPoint(m.MultiplyPoint(p)), p);
}

TEST(Matrix4x4Test, InverseOfGeneralAndProjectiveMatrices) {
    // The bottom row is not (0, 0, 0, 1), so an inverse that assumes an affine matrix would fail
    // here.
    EXPECT_TRUE(MatricesNear(General() * General().inverse(), Matrix4x4::identity()));
    const Matrix4x4 projection = Matrix4x4::Perspective(60.0f, 1.5f, 0.1f, 100.0f);
    EXPECT_TRUE(MatricesNear(projection.inverse() * projection, Matrix4x4::identity()));
    // Unprojecting an NDC point lands back on the camera-space point.
    const Vec3 camera{0.4f, -0.2f, 3.0f};
    // Projecting divides by w = 3, the camera depth. The inverse then yields the point scaled by
    // 1/3 with w = 1/3, so the divide in the second MultiplyPoint is what restores it.
    EXPECT_EQ(projection.inverse().MultiplyPoint(projection.MultiplyPoint(camera)), camera);
}

// A matrix without a usable inverse yields exactly the zero matrix, which callers can test for.
TEST(Matrix4x4Test, InverseOfSingularMatrixIsZero) {
    const Matrix4x4 cases[] = {
        Matrix4x4::Scale({1.0f, 0.0f, 1.0f}),
        Matrix4x4::TRS({1.0f, 2.0f, 3.0f}, Quat::Euler(10.0f, 20.0f, 30.0f), {0.0f, 1.0f, 1.0f}),
        Matrix4x4::zero(),
    };
    // These matrices have no names, so the trace prints the values themselves.
    for (const Matrix4x4& m : cases) {
        SCOPED_TRACE(::testing::PrintToString(m));
        EXPECT_TRUE(MatricesNear(m.inverse(), Matrix4x4::zero(), 0.0f));
    }
    // Two equal rows: singular even though no column is zero.
    Matrix4x4 repeated = General();
    // Row 2 becomes a copy of row 0, which forces the determinant to 0. The entries are short
    // binary fractions, so their products and sums carry no rounding that could blur it.
    for (int col = 0; col < 4; ++col) {
        repeated.at(2, col) = repeated.at(0, col);
    }
    EXPECT_TRUE(MatricesNear(repeated.inverse(), Matrix4x4::zero(), 0.0f));
    // Invertible, but the inverse (1e39) is beyond float: zero rather than infinity.
    EXPECT_TRUE(
        MatricesNear(Matrix4x4::Scale({1e-39f, 1.0f, 1.0f}).inverse(), Matrix4x4::zero(), 0.0f));
}

TEST(Matrix4x4Test, PerspectiveMapsTheFrustumIntoNdc) {
    // 90 degrees vertical, twice as wide as tall: at depth z the frustum spans
    // y in [-z, z] and x in [-2z, 2z].
    const Matrix4x4 p = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 10.0f);
    struct Case {
        Vec3 camera;
        Vec3 ndc;
    };
    // Depth maps to (11/9 * z - 20/9) / z, from (far + near) / (far - near) and 2 * far * near /
    // (far - near). It is not linear: z = 5 already gives 7/9.
    const Case cases[] = {
        {{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}},        // centre of the near plane
        {{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 1.0f}},        // centre of the far plane
        {{10.0f, 5.0f, 5.0f}, {1.0f, 1.0f, 0.7777778f}},  // top right edge
        {{-10.0f, -5.0f, 5.0f}, {-1.0f, -1.0f, 0.7777778f}},
        // Right stays right and up stays up: (2/(2*4), -3/4, (11/9*4 - 20/9)/4).
        {{2.0f, -3.0f, 4.0f}, {0.25f, -0.75f, 0.6666667f}},
        // Outside the frustum lands outside [-1, 1].
        {{20.0f, 0.0f, 5.0f}, {2.0f, 0.0f, 0.7777778f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.camera));
        // The divide by w is what creates the perspective. Without it, the corner at x = 10 would
        // come out as 5 instead of 1.
        EXPECT_EQ(p.MultiplyPoint(c.camera), c.ndc);
    }
}

// Arguments that describe no frustum give the zero matrix instead of infinities or NaN.
TEST(Matrix4x4Test, PerspectiveRejectsDegenerateArguments) {
    struct Case {
        float fovYDegrees;
        float aspect;
        float zNear;
        float zFar;
    };
    // A field of view of 0 or 180 degrees has no finite, non-zero half-angle tangent, and equal
    // planes make far - near zero. NaN has its own row because it compares false with everything,
    // so a plain range check such as fov <= 0 would let it through.
    const Case cases[] = {
        {0.0f, 1.0f, 0.1f, 100.0f},   {180.0f, 1.0f, 0.1f, 100.0f},
        {-60.0f, 1.0f, 0.1f, 100.0f}, {60.0f, 0.0f, 0.1f, 100.0f},
        {60.0f, -1.0f, 0.1f, 100.0f}, {60.0f, 1.0f, 0.0f, 100.0f},
        {60.0f, 1.0f, -0.1f, 100.0f}, {60.0f, 1.0f, 1.0f, 1.0f},
        {60.0f, 1.0f, 0.1f, -100.0f}, {std::nanf(""), 1.0f, 0.1f, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "fov " << c.fovYDegrees << " aspect " << c.aspect
                                          << " near " << c.zNear << " far " << c.zFar);
        EXPECT_TRUE(MatricesNear(Matrix4x4::Perspective(c.fovYDegrees, c.aspect, c.zNear, c.zFar),
                                 Matrix4x4::zero(), 0.0f));
    }
}

}  // namespace
}  // namespace orrin::platform
