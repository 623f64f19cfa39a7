// Whole captures on a device with a depth sensor (`--mode depth`): the module runs its
// depth-sensor prototype, the device reports classified walls and the ceiling besides the floor
// and tables, and the user captures by confirming walls, with door jambs by hand.

#include <gtest/gtest.h>

#include <simdjson.h>

#include <cmath>
#include <string>
#include <vector>

#include "orrin/orrin.h"
#include "sim/CaptureMode.h"
#include "sim/Metrics.h"
#include "sim/RoomFile.h"
#include "sim/Simulation.h"

namespace orrin::sim {
namespace {

SimOptions DepthModeOptions(std::uint64_t seed, NoiseLevel noise) {
    SimOptions options;
    std::string error;
    EXPECT_TRUE(RoomFile::BuiltIn("default", options.room, error)) << error;
    options.seed = seed;
    options.noise = noise;
    options.mode = CaptureMode::Depth;
    return options;
}

// Whether the configuration in force has the depth-sensor prototype on.
bool DepthModeLidarOn(orrin_module* module) {
    const char* json = nullptr;
    if (orrin_inspect(module, "config", &json) != ORRIN_OK || json == nullptr) {
        return false;
    }
    simdjson::dom::parser parser;
    simdjson::dom::element config;
    bool on = false;
    return parser.parse(std::string(json)).get(config) == simdjson::SUCCESS &&
           config["AiConfig"]["IsLidarPrototypeEnabled"].get(on) == simdjson::SUCCESS && on;
}

TEST(SimDepthCaptureTest, DepthModeCapturesTheDefaultRoomFromTheWallsWithNoise) {
    SimOptions options = DepthModeOptions(2, NoiseLevel::Default);
    bool lidarOn = false;
    options.finishing = [&lidarOn](orrin_module* module) { lidarOn = DepthModeLidarOn(module); };
    const SimResult result = Simulation(options).Run();
    ASSERT_TRUE(result.handedOver) << result.failure;
    EXPECT_TRUE(lidarOn);
    const MetricsReport report = Metrics::Measure(options.room, result);
    EXPECT_EQ(report.capturedCorners, report.expectedCorners);
    EXPECT_EQ(report.doorFlagErrors, 0);
    EXPECT_LE(report.MaxError(), 0.03) << Metrics::Line(report);
    EXPECT_EQ(report.cornersFromWalls, options.room.WallCount());
    // Every plane, classified ones included, and every depth image the module asked for was
    // taken: no id met twice, nothing malformed.
    EXPECT_EQ(result.refusedFeedCalls, 0);
    EXPECT_GT(result.depthImagesSent, 0);
    // Walking round the room, the user faces every wall.
    EXPECT_EQ(result.wallPlanesReported, options.room.WallCount());
    for (const std::string& line : result.moduleErrors) {
        ADD_FAILURE() << "module error: " << line;
    }
}

// One depth capture of each room by seeds 1 to 5: every room corner comes from the walls and
// only the door jambs are placed by hand; each corner is handed over once, in order, and the
// height is the ceiling's. `within` bounds every corner's and the height's error.
void ExpectDepthCapturesFromWalls(const std::string& roomName, NoiseLevel noise, double within) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        SimOptions options = DepthModeOptions(seed, noise);
        std::string error;
        ASSERT_TRUE(RoomFile::BuiltIn(roomName, options.room, error)) << error;
        const std::string what = roomName + " seed " + std::to_string(seed);
        const SimResult result = Simulation(options).Run();
        ASSERT_TRUE(result.handedOver) << what << ": " << result.failure;
        const MetricsReport report = Metrics::Measure(options.room, result);
        EXPECT_EQ(report.capturedCorners, report.expectedCorners) << what;
        EXPECT_EQ(report.doorFlagErrors, 0) << what;
        EXPECT_EQ(report.cornersFromWalls, options.room.WallCount()) << what;
        EXPECT_LE(report.MaxError(), within) << what << ": " << Metrics::Line(report);
        ASSERT_TRUE(report.heightError.has_value()) << what;
        EXPECT_LE(std::fabs(*report.heightError), within) << what;
        for (const std::string& line : result.moduleErrors) {
            ADD_FAILURE() << what << ": module error: " << line;
        }
    }
}

class SimDepthRoomTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SimDepthRoomTest, ExactPlanesGiveEveryCornerAndTheHeightExactly) {
    ExpectDepthCapturesFromWalls(GetParam(), NoiseLevel::None, 0.001);
}

// With the device's plane noise a wall's turn moves its far end by centimetres; what is checked
// here is that the capture still closes with every corner once (closing by the last corner, so
// that the aim does not bend onto the last wall and add one more) and nothing goes far astray.
TEST_P(SimDepthRoomTest, NoisyPlanesStillGiveEveryCornerOnceFromTheWalls) {
    ExpectDepthCapturesFromWalls(GetParam(), NoiseLevel::Default, 0.1);
}

INSTANTIATE_TEST_SUITE_P(SimDepthCaptureTest, SimDepthRoomTest,
                         ::testing::Values("default", "rectangle", "angled"));

// A wall of half a metre is never taken: the user places its corner by hand after holding the
// aim on it for a while, and the next wall brings the following corner straight across.
TEST(SimDepthCaptureTest, AWallTooShortToTakeHasItsCornerPlacedByHand) {
    SimOptions options = DepthModeOptions(1, NoiseLevel::None);
    std::string error;
    ASSERT_TRUE(RoomFile::BuiltIn("short_wall", options.room, error)) << error;
    const SimResult result = Simulation(options).Run();
    ASSERT_TRUE(result.handedOver) << result.failure;
    const MetricsReport report = Metrics::Measure(options.room, result);
    EXPECT_EQ(report.capturedCorners, report.expectedCorners);
    EXPECT_LE(report.MaxError(), 0.001) << Metrics::Line(report);
    EXPECT_LT(report.cornersFromWalls, options.room.WallCount());
    EXPECT_GE(report.cornersFromWalls, options.room.WallCount() - 2);
}

TEST(SimDepthCaptureTest, DepthImagesSentWithEveryFrameAreAllTaken) {
    SimOptions options = DepthModeOptions(4, NoiseLevel::Default);
    options.depthEveryFrame = true;
    // The floor and the first walls are enough.
    options.maxSimulatedSeconds = 4.0;
    const SimResult result = Simulation(options).Run();
    // From the session's first frame on: all but the frame before it.
    EXPECT_EQ(result.depthImagesSent, result.frames - 1);
    EXPECT_EQ(result.refusedFeedCalls, 0);
    for (const std::string& line : result.moduleErrors) {
        ADD_FAILURE() << "module error: " << line;
    }

    // Other modes have no depth sensor to send them.
    options.mode = CaptureMode::Hand;
    const SimResult hand = Simulation(options).Run();
    EXPECT_EQ(hand.depthImagesSent, 0);
    EXPECT_EQ(hand.wallPlanesReported, 0);
}

TEST(SimDepthCaptureTest, DepthModeRunsTheShippedConfigurationWithTheLidarPrototypeOn) {
    std::string text;
    std::string error;
    ASSERT_TRUE(CaptureModes::ConfigText(CaptureMode::Depth, text, error)) << error;
    simdjson::dom::parser parser;
    simdjson::dom::element config;
    ASSERT_EQ(parser.parse(text).get(config), simdjson::SUCCESS);
    EXPECT_TRUE(bool(config["AiConfig"]["IsLidarPrototypeEnabled"]));
    EXPECT_FALSE(bool(config["IsUsingTandorCircleMode"])) << "the rest as shipped";
    CaptureMode mode = CaptureMode::Hand;
    EXPECT_TRUE(CaptureModes::Parse("depth", mode));
    EXPECT_EQ(mode, CaptureMode::Depth);
    EXPECT_TRUE(CaptureModes::HasDepthSensor(CaptureMode::Depth));
    EXPECT_FALSE(CaptureModes::HasDepthSensor(CaptureMode::Hand));
    EXPECT_FALSE(CaptureModes::HasDepthSensor(CaptureMode::Circle));
}

// The host says the device may use its depth sensor once the capture is open; on a fresh data
// directory the module then asks for its three introduction pages, which the host answers one
// by one, in order, and the capture goes on to hand over every corner from the walls.
TEST(SimDepthCaptureTest, TheHostsSessionConfigKeepsTheSensorOnAndItsThreePagesAreAnswered) {
    SimOptions options = DepthModeOptions(1, NoiseLevel::None);
    bool lidarOn = false;
    options.finishing = [&lidarOn](orrin_module* module) { lidarOn = DepthModeLidarOn(module); };
    const SimResult result = Simulation(options).Run();
    ASSERT_TRUE(result.handedOver) << result.failure;
    EXPECT_TRUE(result.sessionConfigSent);
    EXPECT_TRUE(lidarOn);
    EXPECT_EQ(result.answeredHelpTypes,
              (std::vector<std::string>{"LIDAR_PLANES", "LIDAR_CORNERS", "LIDAR_WINDOORS"}));
    const MetricsReport report = Metrics::Measure(options.room, result);
    EXPECT_EQ(report.capturedCorners, report.expectedCorners);
    EXPECT_EQ(report.cornersFromWalls, options.room.WallCount());
    EXPECT_LE(report.MaxError(), 0.001) << Metrics::Line(report);
}

}  // namespace
}  // namespace orrin::sim
