// Whole runs of the simulator, as far as they go without the capture steps' controls: the floor
// is found in every shipped room, the feed is never refused, and a seed repeats a run exactly.

#include <gtest/gtest.h>

#include <string>

#include "sim/PhotoPaths.h"
#include "sim/RoomFile.h"
#include "sim/Simulation.h"

namespace orrin::sim {
namespace {

// Runs the whole simulator for chosen rooms, seeds and noise levels and checks the SimResult it
// returns. Options loads a built-in room and records a test failure, without stopping the test, if
// the room cannot be read. Each test passes these options to a Simulation, calls Run once and then
// looks only at the result or at the progress reports gathered on the way. Repeatability is tested
// by building two separate simulations from equal options.
SimOptions Options(const std::string& room, std::uint64_t seed, NoiseLevel noise) {
    SimOptions options;
    std::string error;
    EXPECT_TRUE(RoomFile::BuiltIn(room, options.room, error)) << error;
    options.seed = seed;
    options.noise = noise;
    return options;
}

TEST(SimulationTest, EveryShippedRoomGetsPastTheFloorWithoutARefusedCall) {
    for (const std::string& room : RoomFile::BuiltInNames()) {
        const SimResult result = Simulation(Options(room, 5, NoiseLevel::Default)).Run();
        EXPECT_NE(result.lastState, "") << room;
        EXPECT_NE(result.lastState, "Init") << room << ": " << result.failure;
        EXPECT_EQ(result.refusedFeedCalls, 0) << room;
        for (const std::string& line : result.moduleErrors) {
            ADD_FAILURE() << room << ": module error: " << line;
        }
        EXPECT_TRUE(result.untranslatedKeys.empty()) << room;
        EXPECT_GT(result.frames, 0);
        // The time must match frames times the step to within a few units in the last place, a
        // bound that adding up the step frame by frame could miss on a long run.
        EXPECT_DOUBLE_EQ(result.simulatedSeconds,
                         static_cast<double>(result.frames) * Simulation::kFrameSeconds);
    }
}

TEST(SimulationTest, TheSameSeedRepeatsTheRunExactly) {
    const SimResult first = Simulation(Options("default", 11, NoiseLevel::High)).Run();
    const SimResult again = Simulation(Options("default", 11, NoiseLevel::High)).Run();
    EXPECT_EQ(first.transcript, again.transcript);
    EXPECT_EQ(WithPhotoDirsOut(first.roomJson), WithPhotoDirsOut(again.roomJson));
    EXPECT_EQ(first.failure, again.failure);
    EXPECT_EQ(first.frames, again.frames);
    ASSERT_EQ(first.corners.size(), again.corners.size());
    for (size_t i = 0; i < first.corners.size(); ++i) {
        EXPECT_EQ(first.corners[i].position, again.corners[i].position) << i;
    }
}

TEST(SimulationTest, ProgressIsReportedAsTheRunGoes) {
    SimOptions options = Options("rectangle", 1, NoiseLevel::None);
    std::vector<SimProgress> reports;
    // The callback holds a reference to reports, which is declared before the simulation and
    // outlives the run.
    options.progress = [&](const SimProgress& progress) { reports.push_back(progress); };
    const SimResult result = Simulation(std::move(options)).Run();
    ASSERT_FALSE(reports.empty());
    // The division drops a last stretch shorter than kProgressFrames, so a run ending between two
    // reports adds none for the remainder.
    EXPECT_EQ(reports.size(), static_cast<size_t>(result.frames / SimOptions::kProgressFrames));
    for (size_t i = 1; i < reports.size(); ++i) {
        EXPECT_GT(reports[i].simulatedSeconds, reports[i - 1].simulatedSeconds);
    }
    EXPECT_EQ(reports.front().frames, SimOptions::kProgressFrames);
    EXPECT_FALSE(reports.front().doing.empty());
}

}  // namespace
}  // namespace orrin::sim
