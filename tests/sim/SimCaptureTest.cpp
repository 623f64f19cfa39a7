// Whole hand captures of the shipped rooms, from the floor to the room handed over. They need
// the corner and height steps' controls ("AddCornerButton", "AddDoorButton", "CloseRoomButton",
// "SetHeightButton" and the first-use popups' close controls).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "sim/Metrics.h"
#include "sim/PhotoPaths.h"
#include "sim/RoomFile.h"
#include "sim/SimCommand.h"
#include "sim/Simulation.h"
#include "support/TestHost.h"

namespace orrin::sim {
namespace {

// Runs complete simulated captures and judges what they hand over. The options name a built-in
// room, a seed and a noise level; a simulation built from them runs to its end and returns the
// captured room with its transcript, errors and timings. Accuracy tests measure that result
// against the room in the same options, so the truth and the simulated room cannot differ. Other
// tests compare one run with another, or go through the command and read its output.
SimOptions Options(const std::string& room, std::uint64_t seed, NoiseLevel noise) {
    SimOptions options;
    std::string error;
    // EXPECT is needed in a function that returns a value, as a fatal ASSERT only compiles where
    // the return type is void.
    EXPECT_TRUE(RoomFile::BuiltIn(room, options.room, error)) << error;
    options.seed = seed;
    options.noise = noise;
    return options;
}

// Runs a capture and checks it against its true room: every expected corner captured, in
// order, with its door flags, each within `cornerTolerance`, and the height within
// `heightTolerance`.
void ExpectCapture(const std::string& room, std::uint64_t seed, NoiseLevel noise,
                   double cornerTolerance, double heightTolerance) {
    const SimOptions options = Options(room, seed, noise);
    const SimResult result = Simulation(options).Run();
    const std::string what = room + " seed " + std::to_string(seed);
    ASSERT_TRUE(result.handedOver) << what << ": " << result.failure;
    const MetricsReport report = Metrics::Measure(options.room, result);
    EXPECT_EQ(report.capturedCorners, report.expectedCorners) << what;
    EXPECT_EQ(report.doorFlagErrors, 0) << what;
    EXPECT_LE(report.MaxError(), cornerTolerance) << what << ": " << Metrics::Line(report);
    ASSERT_TRUE(report.heightError) << what;
    EXPECT_LE(std::fabs(*report.heightError), heightTolerance) << what;
    EXPECT_EQ(result.refusedFeedCalls, 0) << what;
    // Only a host on a phone with a depth sensor sends a session configuration.
    EXPECT_FALSE(result.sessionConfigSent) << what;
    for (const std::string& line : result.moduleErrors) {
        ADD_FAILURE() << what << ": module error: " << line;
    }
}

// Every built-in room, each its own case so that they run side by side.
class BuiltInRoomTest : public ::testing::TestWithParam<std::string> {};

TEST_P(BuiltInRoomTest, WithoutNoiseEveryCornerIsCapturedToTheMillimetre) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        ExpectCapture(GetParam(), seed, NoiseLevel::None, 0.001, 0.001);
    }
}

TEST_P(BuiltInRoomTest, WithDefaultNoiseEveryCornerIsWithinThreeCentimetresAndTheHeightTwo) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        ExpectCapture(GetParam(), seed, NoiseLevel::Default, 0.03, 0.02);
    }
}

// The noise floor is what the tracking and the user's aim alone cost: nothing without noise, and
// with camera jitter alone the module's own error adds little to it.
TEST_P(BuiltInRoomTest, TheNoiseFloorIsZeroWithoutNoiseAndTheModuleAddsLittleToJitter) {
    const SimOptions exact = Options(GetParam(), 1, NoiseLevel::None);
    const SimResult still = Simulation(exact).Run();
    ASSERT_TRUE(still.handedOver) << still.failure;
    const MetricsReport none = Metrics::Measure(exact.room, still);
    ASSERT_EQ(none.floorErrors.size(), none.expectedCorners);
    EXPECT_LE(none.FloorMaxError(), 0.0001) << Metrics::Line(none);

    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
        const SimOptions options = Options(GetParam(), seed, NoiseLevel::Jitter);
        const SimResult result = Simulation(options).Run();
        ASSERT_TRUE(result.handedOver) << "seed " << seed << ": " << result.failure;
        const MetricsReport report = Metrics::Measure(options.room, result);
        ASSERT_EQ(report.floorErrors.size(), report.capturedCorners) << "seed " << seed;
        EXPECT_GT(report.FloorMeanError(), 0.0) << "seed " << seed;
        EXPECT_LE(std::fabs(report.MeanError() - report.FloorMeanError()), 0.005)
            << "seed " << seed << ": " << Metrics::Line(report);
    }
}

INSTANTIATE_TEST_SUITE_P(SimCaptureTest, BuiltInRoomTest,
                         ::testing::ValuesIn(RoomFile::BuiltInNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

TEST(SimCaptureTest, TheSameSeedGivesByteIdenticalRoomAndTranscript) {
    const SimResult first = Simulation(Options("default", 4, NoiseLevel::Default)).Run();
    const SimResult again = Simulation(Options("default", 4, NoiseLevel::Default)).Run();
    ASSERT_TRUE(first.handedOver) << first.failure;
    EXPECT_EQ(WithPhotoDirsOut(first.roomJson), WithPhotoDirsOut(again.roomJson));
    EXPECT_EQ(first.transcript, again.transcript);
    const SimResult other = Simulation(Options("default", 5, NoiseLevel::Default)).Run();
    EXPECT_NE(first.roomJson, other.roomJson) << "another seed, another capture";
}

TEST(SimCaptureTest, FirstUsePopupsShowInAFreshDataDirectoryOnly) {
    testing::TempDir dir;
    SimOptions options = Options("rectangle", 1, NoiseLevel::None);
    // Both runs use this directory, and the second relies on what the first left there, so their
    // order matters.
    options.dataDir = dir.str();
    const SimResult first = Simulation(options).Run();
    ASSERT_TRUE(first.handedOver) << first.failure;
    EXPECT_THAT(first.popupsClosed, ::testing::Contains("CornerFirstUseCloseButton"));
    EXPECT_THAT(first.popupsClosed, ::testing::Contains("HeightFirstUseCloseButton"));

    const SimResult second = Simulation(options).Run();
    ASSERT_TRUE(second.handedOver) << second.failure;
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(second.popupsClosed.empty()) << second.popupsClosed.front();
    // Closing popups takes simulated time, so the run without them must be shorter with room, seed
    // and noise unchanged.
    EXPECT_LT(second.simulatedSeconds, first.simulatedSeconds);
}

TEST(SimCaptureTest, TheCommandPrintsTheRoomAndExitsZero) {
    testing::TempDir dir;
    SimArguments arguments;
    arguments.transcript = (dir.path() / "calls.jsonl").string();
    arguments.svg = (dir.path() / "room.svg").string();
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(SimCommand::Run(arguments, out, err, false), SimCommand::kHandedOver) << err.str();
    // Searching backwards from position 0 can match only at the very start, so nothing may be
    // printed before the room.
    EXPECT_EQ(out.str().rfind("{\"ListCorners\":[", 0), 0u);
    // The default room has six corners and one door, whose two jambs bring the count to eight.
    EXPECT_THAT(err.str(), ::testing::HasSubstr("corners 8/8"));
    EXPECT_THAT(err.str(), ::testing::HasSubstr("wrote " + arguments.transcript));
}

}  // namespace
}  // namespace orrin::sim
