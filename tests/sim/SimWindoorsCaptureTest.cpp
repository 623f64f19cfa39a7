// Whole captures through the doors-and-windows step: the simulated recogniser answers the
// step's frames from the true room, the user confirms, corrects or draws each opening, and the
// wall items handed over are compared with the true openings.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "sim/Metrics.h"
#include "sim/RoomFile.h"
#include "sim/Simulation.h"

namespace orrin::sim {
namespace {

SimOptions WindoorsCaptureOptions(std::uint64_t seed, NoiseLevel noise,
                                  CaptureMode mode = CaptureMode::Hand) {
    SimOptions options;
    std::string error;
    EXPECT_TRUE(RoomFile::BuiltIn("default", options.room, error)) << error;
    options.seed = seed;
    options.noise = noise;
    options.mode = mode;
    return options;
}

struct WindoorsOutcome {
    SimResult result;
    MetricsReport report;
};

// Runs the capture and checks what holds for every run: the room handed over, every true
// opening found with its type, every item confirmed, its corners within `tolerance`.
WindoorsOutcome ExpectEveryOpening(const SimOptions& options, double tolerance,
                                   const std::string& what) {
    WindoorsOutcome outcome{Simulation(options).Run(), {}};
    const SimResult& result = outcome.result;
    EXPECT_TRUE(result.handedOver) << what << ": " << result.failure;
    outcome.report = Metrics::Measure(options.room, result);
    const MetricsReport& report = outcome.report;
    EXPECT_EQ(report.wallItemsExpected, options.room.openings.size()) << what;
    EXPECT_EQ(report.wallItemsFound, report.wallItemsExpected)
        << what << ": " << Metrics::Line(report);
    EXPECT_EQ(report.wallItemsTypeRight, report.wallItemsExpected) << what;
    EXPECT_EQ(result.wallItems.size(), report.wallItemsExpected) << what << ": nothing extra";
    EXPECT_EQ(report.wallItemsUnconfirmed, 0u) << what;
    EXPECT_LE(report.WallItemMaxError(), tolerance) << what << ": " << Metrics::Line(report);
    for (const std::string& line : result.moduleErrors) {
        ADD_FAILURE() << what << ": error: " << line;
    }
    return outcome;
}

TEST(SimWindoorsCaptureTest, WithoutNoiseEveryOpeningIsDetectedToTheMillimetreInEveryMode) {
    for (CaptureMode mode : CaptureModes::kModes) {
        if (!CaptureModes::MarksOpenings(mode)) {
            continue;  // no doors-and-windows step, or no picture for its recogniser
        }
        const std::string what(CaptureModes::Name(mode));
        const WindoorsOutcome outcome =
            ExpectEveryOpening(WindoorsCaptureOptions(1, NoiseLevel::None, mode), 0.001, what);
        EXPECT_EQ(outcome.report.wallItemsDetected, outcome.report.wallItemsExpected) << what;
        EXPECT_EQ(outcome.result.windoorsMisses, 0) << what;
        EXPECT_EQ(outcome.result.windoorsWrongTypes, 0) << what;
    }
}

// In landscape the step sends the camera's rotation as it is: the recogniser sees the same.
TEST(SimWindoorsCaptureTest, WithoutNoiseALandscapeCaptureDetectsEveryOpeningToo) {
    SimOptions options = WindoorsCaptureOptions(1, NoiseLevel::None);
    options.landscape = true;
    const WindoorsOutcome outcome = ExpectEveryOpening(options, 0.001, "landscape");
    EXPECT_EQ(outcome.report.wallItemsDetected, outcome.report.wallItemsExpected);
}

TEST(SimWindoorsCaptureTest, WithDefaultNoiseMostOpeningsAreDetectedAndTheRestDrawn) {
    int misses = 0;
    int wrongTypes = 0;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        const std::string what = "seed " + std::to_string(seed);
        const WindoorsOutcome outcome =
            ExpectEveryOpening(WindoorsCaptureOptions(seed, NoiseLevel::Default), 0.03, what);
        EXPECT_GT(2 * outcome.report.wallItemsDetected, outcome.report.wallItemsExpected) << what;
        EXPECT_EQ(outcome.report.wallItemsDetected + outcome.report.wallItemsDrawn,
                  outcome.report.wallItemsFound)
            << what;
        misses += outcome.result.windoorsMisses;
        wrongTypes += outcome.result.windoorsWrongTypes;
    }
    // The seeds take the user down both of the recogniser's failures.
    EXPECT_GT(misses, 0);
    EXPECT_GT(wrongTypes, 0);
}

// The recogniser failing every time, in one way or the other: the user draws each opening
// (the heater near the floor comes out a door and is corrected), or corrects each type.
TEST(SimWindoorsCaptureTest, TheUserDrawsWhatIsMissedAndCorrectsWrongTypes) {
    const struct {
        const char* what;
        WindoorsNoise noise;
        bool drawn;
    } cases[] = {
        {"every detection missed", {0.0, 1.0, 0.0}, true},
        {"every type wrong", {0.0, 0.0, 1.0}, false},
    };
    for (const auto& c : cases) {
        SimOptions options = WindoorsCaptureOptions(2, NoiseLevel::None);
        options.windoorsNoise = c.noise;
        // Drawn corners are aimed a hair inside a door and above the floor line.
        const WindoorsOutcome outcome = ExpectEveryOpening(options, c.drawn ? 0.03 : 0.001, c.what);
        const size_t expected = outcome.report.wallItemsExpected;
        EXPECT_EQ(outcome.report.wallItemsDrawn, c.drawn ? expected : 0u) << c.what;
        EXPECT_EQ(outcome.report.wallItemsDetected, c.drawn ? 0u : expected) << c.what;
        EXPECT_EQ(outcome.result.windoorsWrongTypes, c.drawn ? 0 : static_cast<int>(expected))
            << c.what;
    }
}

}  // namespace
}  // namespace orrin::sim
