// Whole captures on a desktop host (`--mode desktop`): no AR framework behind the module, its own
// floor and camera; the simulated user places and turns the camera through the C interface and
// points with the mouse at each corner's screen point, read from the render list's AR camera.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "sim/Metrics.h"
#include "sim/RoomFile.h"
#include "sim/Simulation.h"

namespace orrin::sim {
namespace {

SimOptions DesktopCaptureOptions(const std::string& roomName, std::uint64_t seed,
                                 NoiseLevel noise) {
    SimOptions options;
    std::string error;
    EXPECT_TRUE(RoomFile::BuiltIn(roomName, options.room, error)) << error;
    options.seed = seed;
    options.noise = noise;
    options.mode = CaptureMode::Desktop;
    return options;
}

// Every corner of the loop once, in order, with its door flags, within `within` of the true
// one, and the height within `heightWithin`; the room reached the host through "closeRoom".
// Returns the largest corner error.
double ExpectDesktopCapture(const std::string& roomName, std::uint64_t seed, NoiseLevel noise,
                            double within, double heightWithin) {
    const SimOptions options = DesktopCaptureOptions(roomName, seed, noise);
    const std::string what = roomName + " seed " + std::to_string(seed);
    const SimResult result = Simulation(options).Run();
    EXPECT_TRUE(result.handedOver) << what << ": " << result.failure;
    EXPECT_NE(result.transcript.find("\"call\":\"closeRoom\""), std::string::npos) << what;
    const MetricsReport report = Metrics::Measure(options.room, result);
    EXPECT_EQ(report.capturedCorners, report.expectedCorners) << what;
    EXPECT_EQ(report.doorFlagErrors, 0) << what;
    EXPECT_LE(report.MaxError(), within) << what << ": " << Metrics::Line(report);
    EXPECT_TRUE(report.heightError.has_value()) << what;
    EXPECT_LE(std::fabs(report.heightError.value_or(1.0)), heightWithin)
        << what << ": " << Metrics::Line(report);
    for (const std::string& line : result.moduleErrors) {
        ADD_FAILURE() << what << ": error: " << line;
    }
    return report.MaxError();
}

class SimDesktopRoomTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SimDesktopRoomTest, AnExactMouseHandsOverTheRoomWithinAMillimetre) {
    ExpectDesktopCapture(GetParam(), 1, NoiseLevel::None, 0.001, 0.001);
}

// The mouse's jitter (half a pixel's standard deviation) moves the corners a few millimetres;
// the runs of these rooms stay within 0.7 cm and the height within 0.2 cm.
TEST_P(SimDesktopRoomTest, TheDefaultMouseJitterKeepsCornersWithinTwoCentimetres) {
    double largest = 0.0;
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        largest = std::max(largest,
                           ExpectDesktopCapture(GetParam(), seed, NoiseLevel::Default, 0.02, 0.01));
    }
    EXPECT_GT(largest, 0.0) << "the jitter reaches the corners";
}

INSTANTIATE_TEST_SUITE_P(SimDesktopCaptureTest, SimDesktopRoomTest,
                         ::testing::Values("default", "rectangle", "angled"));

// A room no single spot sees whole is refused before the module starts, as the sensor capture
// refuses it.
TEST(SimDesktopCaptureTest, ARoomWithoutASpotSeeingEveryCornerIsRefused) {
    const SimOptions options = DesktopCaptureOptions("irregular", 1, NoiseLevel::None);
    const SimResult result = Simulation(options).Run();
    EXPECT_FALSE(result.handedOver);
    EXPECT_EQ(result.failure, "no spot of the room has every corner in view");
    EXPECT_EQ(result.frames, 0);
}

}  // namespace
}  // namespace orrin::sim
