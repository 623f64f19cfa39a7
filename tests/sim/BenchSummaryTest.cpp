// The bench run's closing table: its columns line up under the header whatever modes it shows.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "sim/BenchSummary.h"
#include "sim/RoomFile.h"
#include "sim/Simulation.h"

namespace orrin::sim {
namespace {

std::vector<std::string> BenchSummaryLines(const std::string& table) {
    std::vector<std::string> lines;
    std::istringstream in(table);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(BenchSummaryTest, TheNoiseColumnLinesUpUnderItsHeadingForEveryModesLength) {
    Room room;
    std::string error;
    ASSERT_TRUE(RoomFile::BuiltIn("rectangle", room, error)) << error;
    SimResult result;
    result.handedOver = true;
    std::vector<size_t> figureHeadings;
    for (const std::vector<std::string>& modes : {std::vector<std::string>{"hand", "sensor"},
                                                  std::vector<std::string>{"hand", "desktop"}}) {
        BenchSummary summary;
        for (const std::string& mode : modes) {
            summary.Add(CaptureRecord::Of(room, "", 1, NoiseLevel::None, mode, result));
        }
        const std::vector<std::string> lines = BenchSummaryLines(summary.Table());
        ASSERT_EQ(lines.size(), 2 + modes.size() + 1) << summary.Table();
        const size_t noiseColumn = lines[0].find("noise");
        for (size_t i = 0; i < modes.size(); ++i) {
            const std::string& row = lines[2 + i];
            EXPECT_EQ(row.find(modes[i]), lines[0].find("mode")) << row;
            EXPECT_EQ(row.find("none"), noiseColumn) << summary.Table();
        }
        // The figures' headings keep their place after the noise column.
        figureHeadings.push_back(lines[1].find("mean") - noiseColumn);
    }
    EXPECT_EQ(figureHeadings[0], figureHeadings[1]);
}

}  // namespace
}  // namespace orrin::sim
