/*
 * Pins how Color behaves as a value: default alpha, interpolation, products and tolerant equality.
 * Comparing whole colours with EXPECT_EQ goes through Color's own operator==, so those checks
 * inherit its tolerance, which the last test brackets.
 */
#include <gtest/gtest.h>

#include "MathTestSupport.h"
#include "platform/math/Color.h"

namespace orrin::platform {
namespace {

TEST(ColorTest, AlphaDefaultsToOpaque) {
    EXPECT_EQ((Color{0.0f, 1.0f, 1.0f}), Color::cyan());
    EXPECT_EQ((Color{0.5f, 0.5f, 0.5f}).a, 1.0f);
    // clear differs from black only in alpha.
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_EQ(Color::black().a, 1.0f);
}

TEST(ColorTest, LerpIsClamped) {
    const Color from = Color::clear();
    const Color to = Color::white();
    // Alpha is interpolated like the other channels: 0 + 0.25 * (1 - 0) = 0.25 in all four.
    EXPECT_EQ(Color::Lerp(from, to, 0.25f), (Color{0.25f, 0.25f, 0.25f, 0.25f}));
    EXPECT_EQ(Color::Lerp(from, to, 2.0f), to);
    EXPECT_EQ(Color::Lerp(from, to, -1.0f), from);
    // Neither the factor nor the result is limited here: 0 + 2 * (1 - 0) = 2.
    EXPECT_EQ(Color::LerpUnclamped(from, to, 2.0f), (Color{2.0f, 2.0f, 2.0f, 2.0f}));
}

TEST(ColorTest, Products) {
    EXPECT_EQ(Color::white() * 0.5f, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(0.5f * Color::white(), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ((Color{0.5f, 1.0f, 0.2f, 0.8f}) * (Color{0.5f, 0.0f, 1.0f, 0.5f}),
              (Color{0.25f, 0.0f, 0.2f, 0.4f}));
}

TEST(ColorTest, EqualityIsPerChannel) {
    const Color base{0.2f, 0.4f, 0.6f, 0.8f};
    // 0.9e-5 passes and 1.1e-5 fails, so the tolerance lies between them. Four errors of 0.9e-5
    // have a combined length of 1.8e-5, so the last check would fail if the channels were compared
    // as one vector.
    EXPECT_TRUE(base == (Color{0.2f, 0.4f, 0.6f, 0.8f + 0.9e-5f}));
    EXPECT_FALSE(base == (Color{0.2f, 0.4f, 0.6f + 1.1e-5f, 0.8f}));
    EXPECT_TRUE(base != (Color{0.2f - 1.1e-5f, 0.4f, 0.6f, 0.8f}));
    // Small errors in every channel at once still compare equal.
    EXPECT_TRUE(base == (Color{0.2f + 0.9e-5f, 0.4f + 0.9e-5f, 0.6f + 0.9e-5f, 0.8f + 0.9e-5f}));
}

}  // namespace
}  // namespace orrin::platform
