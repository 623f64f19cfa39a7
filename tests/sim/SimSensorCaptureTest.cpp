// Whole sensor captures through the C interface (`--mode sensor`): the simulated host tracks the
// camera and streams its pose, checks each corner the user adds and answers with a status, and
// reads the JPEG frames the module sends back; the user turns on one spot of the room.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sim/Metrics.h"
#include "sim/RoomFile.h"
#include "sim/SensorCaptureHost.h"
#include "sim/Simulation.h"

namespace orrin::sim {
namespace {

// The shipped configuration's "SensorCaptureTrackingFps": seconds between two frames.
constexpr double kSensorCaptureFrameInterval = 1.0;

SimOptions SensorCaptureOptions(const std::string& roomName, std::uint64_t seed, NoiseLevel noise) {
    SimOptions options;
    std::string error;
    EXPECT_TRUE(RoomFile::BuiltIn(roomName, options.room, error)) << error;
    options.seed = seed;
    options.noise = noise;
    options.mode = CaptureMode::Sensor;
    return options;
}

size_t SensorCaptureCalls(const std::string& transcript, const std::string& method) {
    const std::string needle = "\"call\":\"" + method + "\"";
    size_t count = 0;
    for (size_t at = transcript.find(needle); at != std::string::npos;
         at = transcript.find(needle, at + 1)) {
        ++count;
    }
    return count;
}

// Every corner once, in order, with its door flags and within `within` of the true one; the
// JPEG frames at the configured interval, every one read back as a JPEG of the picture's size.
void ExpectSensorCaptures(const std::string& roomName, NoiseLevel noise, double within) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        const SimOptions options = SensorCaptureOptions(roomName, seed, noise);
        const std::string what = roomName + " seed " + std::to_string(seed);
        const SimResult result = Simulation(options).Run();
        ASSERT_TRUE(result.handedOver) << what << ": " << result.failure;
        const MetricsReport report = Metrics::Measure(options.room, result);
        EXPECT_EQ(report.capturedCorners, report.expectedCorners) << what;
        EXPECT_EQ(report.doorFlagErrors, 0) << what;
        EXPECT_LE(report.MaxError(), within) << what << ": " << Metrics::Line(report);
        EXPECT_FALSE(report.heightError.has_value()) << what;

        ASSERT_TRUE(result.sensorFrames.has_value()) << what;
        const SensorFrameFigures& frames = *result.sensorFrames;
        EXPECT_GE(frames.frames,
                  static_cast<int>(result.simulatedSeconds / (kSensorCaptureFrameInterval * 1.1)))
            << what;
        EXPECT_EQ(frames.invalid, 0) << what;
        EXPECT_GE(frames.intervalMin, kSensorCaptureFrameInterval) << what;
        EXPECT_LE(frames.intervalMean, kSensorCaptureFrameInterval + 0.1) << what;
        EXPECT_EQ(SensorCaptureCalls(result.transcript, "sendSensorCaptureTexture"),
                  static_cast<size_t>(frames.frames))
            << what;
        // 30 pictures a second of the device camera went in.
        EXPECT_GE(result.sensorPictures, static_cast<int>(result.simulatedSeconds * 29.0)) << what;
        for (const std::string& line : result.moduleErrors) {
            ADD_FAILURE() << what << ": error: " << line;
        }
    }
}

class SimSensorRoomTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SimSensorRoomTest, ExactTrackingHandsOverEveryCornerWithinAMillimetre) {
    ExpectSensorCaptures(GetParam(), NoiseLevel::None, 0.001);
}

TEST_P(SimSensorRoomTest, TheDefaultCameraShakeKeepsEveryCornerWithinThreeCentimetres) {
    ExpectSensorCaptures(GetParam(), NoiseLevel::Default, 0.03);
}

INSTANTIATE_TEST_SUITE_P(SimSensorCaptureTest, SimSensorRoomTest,
                         ::testing::Values("default", "rectangle", "angled"));

// A capture without slips: the first corner fine, the second with its help, every other one and
// the closing press fine; nothing undone.
TEST(SimSensorCaptureTest, ACleanCaptureIsAnsweredFineWithTheSecondCornersHelp) {
    const SimOptions options = SensorCaptureOptions("default", 1, NoiseLevel::None);
    const SimResult result = Simulation(options).Run();
    ASSERT_TRUE(result.handedOver) << result.failure;
    std::vector<int> expected(options.room.ExpectedCorners(0).size() + 1,
                              static_cast<int>(SensorCornerStatus::Fine));
    expected[1] = static_cast<int>(SensorCornerStatus::SecondCornerHelp);
    EXPECT_EQ(result.sensorStatuses, expected);
    EXPECT_EQ(SensorCaptureCalls(result.transcript, "onUndoClick"), 0u);
}

// Each slip draws its status from the host; the module undoes the corner where the status asks
// for it, the user undoes it after a warning, and the room still comes out exact. The default
// room's loop: corner 0, the door's jambs 1 and 2, then corners 3 to 7.
struct SensorSlipCase {
    const char* name;
    SensorSlipAt slip;
    SensorCornerStatus status;
};

class SimSensorSlipTest : public ::testing::TestWithParam<SensorSlipCase> {};

TEST_P(SimSensorSlipTest, TheHostsStatusIsSentAndTheCornerUndone) {
    const SensorSlipCase& slipCase = GetParam();
    SimOptions options = SensorCaptureOptions("default", 1, NoiseLevel::None);
    options.sensorSlips = {slipCase.slip};
    const SimResult result = Simulation(options).Run();
    ASSERT_TRUE(result.handedOver) << result.failure;
    int sent = 0;
    for (int status : result.sensorStatuses) {
        sent += status == static_cast<int>(slipCase.status) ? 1 : 0;
    }
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(SensorCaptureCalls(result.transcript, "onUndoClick"), 1u);
    const MetricsReport report = Metrics::Measure(options.room, result);
    EXPECT_EQ(report.capturedCorners, report.expectedCorners);
    EXPECT_EQ(report.doorFlagErrors, 0);
    EXPECT_LE(report.MaxError(), 0.001) << Metrics::Line(report);
}

INSTANTIATE_TEST_SUITE_P(
    SimSensorCaptureTest, SimSensorSlipTest,
    ::testing::Values(
        SensorSlipCase{"TooFar", {SensorSlip::TooFar, 4}, SensorCornerStatus::Undo},
        SensorSlipCase{"DoorFirst", {SensorSlip::DoorFirst, 0}, SensorCornerStatus::DoorBeforeWall},
        SensorSlipCase{"DoorRightAfterDoor",
                       {SensorSlip::DoorRightAfterDoor, 2},
                       SensorCornerStatus::WallAfterDoor},
        SensorSlipCase{
            "NarrowDoor", {SensorSlip::NarrowDoor, 1}, SensorCornerStatus::DoorTooNarrow},
        SensorSlipCase{"PressTwice", {SensorSlip::PressTwice, 3}, SensorCornerStatus::Duplicate},
        SensorSlipCase{"NearEarlierCorner",
                       {SensorSlip::NearEarlierCorner, 4},
                       SensorCornerStatus::ProbableDuplicate}),
    [](const ::testing::TestParamInfo<SensorSlipCase>& info) { return info.param.name; });

// A room with no spot that sees every corner is refused before the module starts.
TEST(SimSensorCaptureTest, ARoomWithoutASpotSeeingEveryCornerIsRefused) {
    const SimOptions options = SensorCaptureOptions("irregular", 1, NoiseLevel::None);
    const SimResult result = Simulation(options).Run();
    EXPECT_FALSE(result.handedOver);
    EXPECT_EQ(result.failure, "no spot of the room has every corner in view");
    EXPECT_EQ(result.frames, 0);
}

}  // namespace
}  // namespace orrin::sim
