// A failing disk during a whole capture of the default room: every step of every file write the
// capture makes is made to fail in turn, one per capture. Each time the capture must go on to the
// same room and the same host calls, with one error line, no temporary left behind and no file
// short of what a capture without the failure leaves.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "api/Module.h"
#include "platform/storage/FileFaults.h"
#include "platform/storage/KeyValueStore.h"
#include "sim/RoomFile.h"
#include "sim/Simulation.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

namespace fs = std::filesystem;
using platform::FileFaults;
using Step = FileFaults::Step;
using StepCounts = std::array<std::uint64_t, FileFaults::kSteps.size()>;

// Saved once the capture is over and the seam is off: the write after the failure, which must
// succeed and carry whatever the failed one could not.
constexpr const char* kProbeKey = "FAULT_WALK_PROBE";

struct Fault {
    Step step;
    std::uint64_t n;
};

struct Outcome {
    sim::SimResult result;
    StepCounts steps{};                        // what the capture itself wrote, without the probe
    std::map<std::string, std::string> files;  // the data directory at the end, by name
};

std::map<std::string, std::string> Files(const fs::path& directory) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(directory)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

StepCounts Counts(const FileFaults& faults) {
    StepCounts counts{};
    for (Step step : FileFaults::kSteps) {
        counts[static_cast<std::size_t>(step)] = faults.Count(step);
    }
    return counts;
}

template <class F>
void Inside(orrin_module* module, F&& work) {
    api::Module::Entry entry(module->module);
    work(module->module.player());
}

Outcome Capture(std::optional<Fault> fault) {
    testing::TempDir dataDir;
    sim::SimOptions options;
    std::string error;
    EXPECT_TRUE(sim::RoomFile::BuiltIn("default", options.room, error)) << error;
    // Without openings the capture asks the host's recogniser for nothing: the preferences are
    // its only files.
    options.room.openings.clear();
    options.dataDir = dataDir.str();

    Outcome outcome;
    StepCounts before{};
    options.started = [&](orrin_module* module) {
        Inside(module, [&](platform::Player& player) {
            FileFaults& faults = FileFaults::Of(player);
            if (fault) {
                faults.FailNth(fault->step, fault->n);
            }
            before = Counts(faults);
        });
    };
    options.finishing = [&](orrin_module* module) {
        Inside(module, [&](platform::Player& player) {
            FileFaults& faults = FileFaults::Of(player);
            const StepCounts after = Counts(faults);
            for (std::size_t i = 0; i < after.size(); ++i) {
                outcome.steps[i] = after[i] - before[i];
            }
            faults.Disarm();
            EXPECT_TRUE(platform::KeyValueStore::Of(player).SetInt(kProbeKey, 1));
        });
        // The save runs, then reports back on a later frame.
        for (int frame = 0; frame < 3; ++frame) {
            orrin_frame(module, 1.0f / 60.0f);
        }
    };
    outcome.result = sim::Simulation(options).Run();
    outcome.files = Files(dataDir.path());
    return outcome;
}

class FileFaultWalkTest : public ::testing::TestWithParam<Step> {};

TEST_P(FileFaultWalkTest, EachFailureIsOneErrorLineAndTheCaptureGoesOnUnharmed) {
    const Step step = GetParam();
    const Outcome clean = Capture(std::nullopt);
    ASSERT_TRUE(clean.result.handedOver) << clean.result.failure;
    ASSERT_TRUE(clean.result.moduleErrors.empty()) << clean.result.moduleErrors.front();
    ASSERT_TRUE(clean.files.count(platform::KeyValueStore::kFileName.data()))
        << "the capture stores its preferences";
    const std::uint64_t steps = clean.steps[static_cast<std::size_t>(step)];
    ASSERT_GT(steps, 0u) << "the capture never reaches this step of a write";

    for (std::uint64_t n = 1; n <= steps; ++n) {
        SCOPED_TRACE(std::string(FileFaults::Name(step)) + " number " + std::to_string(n));
        const Outcome failed = Capture(Fault{step, n});
        ASSERT_TRUE(failed.result.handedOver) << failed.result.failure;
        EXPECT_EQ(failed.result.roomJson, clean.result.roomJson);
        // Nothing more and nothing less reaches the host: no announcement of a missing file.
        EXPECT_EQ(failed.result.transcript, clean.result.transcript);
        ASSERT_EQ(failed.result.moduleErrors.size(), 1u);
        EXPECT_NE(failed.result.moduleErrors[0].find(platform::KeyValueStore::kFileName),
                  std::string::npos)
            << failed.result.moduleErrors[0];
        // No temporary and no part under a final name; the write after the failure brought
        // every file back to what the clean capture left.
        EXPECT_EQ(failed.files, clean.files);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStep, FileFaultWalkTest, ::testing::ValuesIn(FileFaults::kSteps),
                         [](const ::testing::TestParamInfo<Step>& info) {
                             return std::string(FileFaults::Name(info.param));
                         });

}  // namespace
}  // namespace orrin
