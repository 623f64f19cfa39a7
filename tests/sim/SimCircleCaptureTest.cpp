// Whole circle-mode captures through the C interface: the simulated recogniser answers the
// module's corner frames, the user holds the aim on each room corner until the detected corner
// takes it, places the door jambs by aim, and adds a corner by hand when nothing is found.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "sim/Metrics.h"
#include "sim/RoomFile.h"
#include "sim/Simulation.h"

namespace orrin::sim {
namespace {

SimOptions CircleOptions(std::uint64_t seed, NoiseLevel noise) {
    SimOptions options;
    std::string error;
    EXPECT_TRUE(RoomFile::BuiltIn("default", options.room, error)) << error;
    options.seed = seed;
    options.noise = noise;
    options.mode = CaptureMode::Circle;
    return options;
}

// The room corners (not door jambs) of a room.
int RoomCorners(const Room& room) {
    return room.WallCount();
}

// Runs a circle capture and checks that it handed over every expected corner, in order, with
// its door flags, each within `tolerance`; returns the result for more checks.
SimResult ExpectCircleCapture(const SimOptions& options, double tolerance,
                              const std::string& what) {
    const SimResult result = Simulation(options).Run();
    EXPECT_TRUE(result.handedOver) << what << ": " << result.failure;
    const MetricsReport report = Metrics::Measure(options.room, result);
    EXPECT_EQ(report.capturedCorners, report.expectedCorners) << what;
    EXPECT_EQ(report.doorFlagErrors, 0) << what;
    EXPECT_LE(report.MaxError(), tolerance) << what << ": " << Metrics::Line(report);
    EXPECT_TRUE(report.heightError.has_value()) << what;
    EXPECT_EQ(result.refusedFeedCalls, 0) << what;
    EXPECT_GT(result.cornerFrames, 0) << what;
    EXPECT_LE(result.cornerFrames, result.imagesSent) << what << ": a frame per image at most";
    // The corner frames go on through the doors-and-windows step: the last may still be waiting
    // for its answer when the room is handed over.
    EXPECT_GE(result.reportsSent + 1, result.cornerFrames) << what << ": each frame answered";
    EXPECT_LE(result.reportsSent, result.cornerFrames) << what;
    for (const std::string& line : result.moduleErrors) {
        ADD_FAILURE() << what << ": module error: " << line;
    }
    return result;
}

TEST(SimCircleCaptureTest, WithDefaultNoiseTheRecogniserTakesAtLeastFiveOfTheSixCorners) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        const SimOptions options = CircleOptions(seed, NoiseLevel::Default);
        const std::string what = "seed " + std::to_string(seed);
        const SimResult result = ExpectCircleCapture(options, 0.03, what);
        EXPECT_GE(result.cornersFromRecogniser, RoomCorners(options.room) - 1) << what;
        EXPECT_LE(result.cornersFromRecogniser + result.handFallbacks, RoomCorners(options.room))
            << what;
    }
}

TEST(SimCircleCaptureTest, WithoutNoiseEveryCornerIsTakenFromTheRecogniserToTheMillimetre) {
    for (std::uint64_t seed = 1; seed <= 2; ++seed) {
        const SimOptions options = CircleOptions(seed, NoiseLevel::None);
        const SimResult result =
            ExpectCircleCapture(options, 0.001, "seed " + std::to_string(seed));
        EXPECT_EQ(result.cornersFromRecogniser, RoomCorners(options.room));
        EXPECT_EQ(result.handFallbacks, 0);
    }
}

TEST(SimCircleCaptureTest, ALandscapeScreenCapturesTheSameRoom) {
    SimOptions options = CircleOptions(1, NoiseLevel::Default);
    options.landscape = true;
    const SimResult result = ExpectCircleCapture(options, 0.03, "landscape");
    EXPECT_GE(result.cornersFromRecogniser, RoomCorners(options.room) - 1);
}

// A recogniser that finds nothing: every corner is added by hand with the circle switched off,
// and the capture still hands the room over.
TEST(SimCircleCaptureTest, WhenNothingIsFoundTheUserAddsEachCornerByHand) {
    SimOptions options = CircleOptions(2, NoiseLevel::Default);
    options.recogniserNoise = RecogniserNoise{0.0, 1.0, 0.0};
    const SimResult result = ExpectCircleCapture(options, 0.03, "nothing found");
    EXPECT_EQ(result.cornersFromRecogniser, 0);
    EXPECT_EQ(result.handFallbacks, RoomCorners(options.room));
}

// A short wall puts two corners in view at once: each has a detected corner of its own, so the
// countdown takes the one aimed at and no take has to be undone.
TEST(SimCircleCaptureTest, TwoCornersInViewEachTakeTheCornerAimedAt) {
    SimOptions options = CircleOptions(1, NoiseLevel::None);
    std::string error;
    ASSERT_TRUE(RoomFile::BuiltIn("short_wall", options.room, error)) << error;
    const SimResult result = ExpectCircleCapture(options, 0.001, "short wall");
    EXPECT_EQ(result.wrongTakes, 0);
    EXPECT_EQ(result.cornersFromRecogniser + result.handFallbacks, RoomCorners(options.room));
    EXPECT_GE(result.cornersFromRecogniser, RoomCorners(options.room) - 1);
}

// By hand the module wants no camera image for the corners: the doors-and-windows step's
// frames and the photo are all it asks for.
TEST(SimCircleCaptureTest, AHandCaptureSendsImagesForTheDoorsAndWindowsOnlyAndNoCornerFrame) {
    SimOptions options = CircleOptions(1, NoiseLevel::None);
    options.mode = CaptureMode::Hand;
    const SimResult result = Simulation(options).Run();
    ASSERT_TRUE(result.handedOver) << result.failure;
    ASSERT_EQ(result.photos.size(), 1u);
    EXPECT_EQ(result.imagesSent, result.windoorsFrames + 1);
    EXPECT_EQ(result.windoorsFrames, result.detectionsAsked);
    EXPECT_EQ(result.cornerFrames, 0);
    EXPECT_EQ(result.cornersFromRecogniser, 0);
}

}  // namespace
}  // namespace orrin::sim
