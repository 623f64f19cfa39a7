// The run's noise: nothing at all without noise, the same deviations for the same seed, and
// every deviation within its cut.

#include <gtest/gtest.h>

#include <cmath>

#include "sim/Noise.h"

namespace orrin::sim {
namespace {

// Draws from generators built for a level and a seed and checks the values they give.
// Repeatability is tested by stepping two generators of equal seed through the same calls in the
// same order, with a third of another seed beside them. Bounds are taken from the level's own
// profile, so changing a level's figures needs no change here.
TEST(NoiseTest, WithoutNoiseEveryDeviationIsZero) {
    Noise noise(NoiseLevel::None, 42);
    EXPECT_EQ(noise.FloorHeightError(), 0.0);
    EXPECT_EQ(noise.DriftAt(600.0), Vec3{});
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(noise.PositionJitter(), Vec3{});
        EXPECT_EQ(noise.AngleJitter(), Vec3{});
        EXPECT_EQ(noise.FloorAimError(), Vec2{});
        EXPECT_EQ(noise.WallAimError(), 0.0);
        // Brightness has a neutral value of 0.5, not zero, so it is the one draw here that a
        // noiseless run must not return as zero.
        EXPECT_EQ(noise.Brightness(), 0.5);
    }
}

TEST(NoiseTest, JitterShakesTheCameraAndNothingElse) {
    Noise noise(NoiseLevel::Jitter, 3);
    EXPECT_EQ(noise.FloorHeightError(), 0.0);
    EXPECT_EQ(noise.DriftAt(600.0), Vec3{});
    bool shaken = false;
    bool turned = false;
    for (int i = 0; i < 100; ++i) {
        shaken = shaken || noise.PositionJitter() != Vec3{};
        turned = turned || noise.AngleJitter() != Vec3{};
        EXPECT_EQ(noise.FloorAimError(), Vec2{});
        EXPECT_EQ(noise.WallAimError(), 0.0);
        EXPECT_EQ(noise.Brightness(), 0.5);
    }
    EXPECT_TRUE(shaken);
    EXPECT_TRUE(turned);
}

TEST(NoiseTest, TheSameSeedGivesTheSameDeviationsAndAnotherSeedOthers) {
    Noise first(NoiseLevel::Default, 7);
    Noise again(NoiseLevel::Default, 7);
    Noise other(NoiseLevel::Default, 8);
    EXPECT_EQ(first.FloorHeightError(), again.FloorHeightError());
    EXPECT_NE(first.FloorHeightError(), other.FloorHeightError());
    for (int i = 0; i < 10; ++i) {
        const Vec3 jitter = first.PositionJitter();
        EXPECT_EQ(jitter, again.PositionJitter());
        EXPECT_NE(jitter, other.PositionJitter());
    }
    // The aim's stream is its own: drawing jitter above did not move it.
    Noise fresh(NoiseLevel::Default, 7);
    EXPECT_EQ(first.FloorAimError(), fresh.FloorAimError());
}

TEST(NoiseTest, DeviationsStayWithinTheirCutAndDriftGrowsSteadily) {
    for (NoiseLevel level : {NoiseLevel::Default, NoiseLevel::High}) {
        const NoiseProfile profile = Noise::Profile(level);
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            Noise noise(level, seed);
            // The cut is 2.5 times the level's figure. The extra 1e-12 only absorbs rounding when
            // a draw lands on the cut.
            EXPECT_LE(std::fabs(noise.FloorHeightError()), 2.5 * profile.floorError + 1e-12);
            const Vec2 aim = noise.FloorAimError();
            EXPECT_LE(std::fabs(aim.x), 2.5 * profile.aimError + 1e-12);
            EXPECT_LE(std::fabs(aim.z), 2.5 * profile.aimError + 1e-12);
            // The heading may differ from seed to seed, so only the length is checked: after 100
            // seconds it is 100 times the drift speed.
            EXPECT_NEAR(noise.DriftAt(100.0).HorizontalLength(), 100.0 * profile.driftSpeed, 1e-12);
            EXPECT_EQ(noise.DriftAt(100.0).y, 0.0);
        }
    }
}

TEST(NoiseTest, LevelsReadAndWriteByName) {
    for (NoiseLevel level : Noise::kLevels) {
        NoiseLevel read = NoiseLevel::High;
        EXPECT_TRUE(Noise::Parse(Noise::Name(level), read));
        EXPECT_EQ(read, level);
    }
    NoiseLevel read = NoiseLevel::None;
    EXPECT_FALSE(Noise::Parse("loud", read));
    EXPECT_EQ(read, NoiseLevel::None);
}

}  // namespace
}  // namespace orrin::sim
