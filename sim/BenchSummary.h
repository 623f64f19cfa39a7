#pragma once

#include <string>
#include <vector>

#include "sim/CaptureRecord.h"

namespace orrin::sim {

// The table a bench run ends with: a row per room, mode and noise level in the order first run,
// with the captures run, how many failed, the corner error (mean and largest, over every corner
// of the row's captures) and the noise floor likewise; then a row for everything, and the rooms
// refused with their reasons.
class BenchSummary {
public:
    void Add(const CaptureRecord& record);
    std::string Table() const;

private:
    struct Row {
        std::string room;
        std::string mode;
        std::string noise;
        int runs = 0;
        int failed = 0;
        std::vector<double> cornerErrors;
        std::vector<double> floorErrors;
    };

    static void Accumulate(Row& row, const CaptureRecord& record);
    static std::string Line(const Row& row, size_t roomWidth, size_t modeWidth);

    std::vector<Row> rows_;
    Row all_{"all", "", "", 0, 0, {}, {}};
    std::vector<std::string> refused_;
};

}  // namespace orrin::sim
