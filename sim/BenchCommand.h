#pragma once

#include <ostream>

#include "sim/SimCommand.h"

namespace orrin::sim {

// orrin-sim --rooms: every room, mode, noise level and seed in one process, one module per
// capture (each destroyed before the next starts, so memory stays flat however long the run).
// Writes the list of metrics objects as one JSON report, the same objects as JSON lines to
// --metrics, and a summary table on `err`; a progress bar while `showProgress`. A room file that
// is refused is reported as such (exit 2 in its object) and the others run. Exit: 2 for bad
// arguments, an output that cannot be written or any refused room; else 1 when any capture did
// not finish; else 0.
class BenchCommand {
public:
    static int Run(const SimArguments& arguments, std::ostream& err, bool showProgress);
};

}  // namespace orrin::sim
