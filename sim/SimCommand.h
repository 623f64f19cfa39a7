#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace orrin::sim {

// What orrin-sim was asked to do.
struct SimArguments {
    std::string room = "default";  // a built-in room's name or a room file
    std::uint64_t seed = 1;
    std::string noise = "default";  // one level; with `rooms`, a list joined by commas
    std::string mode = "hand";      // one mode; with `rooms`, a list joined by commas
    std::string metrics;            // one JSON object per capture; empty: not written
    // Many rooms in one run: built-in names, room files and directories of them. Empty: the one
    // `room`.
    std::vector<std::string> rooms;
    std::string seeds;       // with `rooms`: "A..B" or one seed; empty: `seed`
    std::string report;      // with `rooms`: the list of metrics objects; empty: not written
    std::string out;         // the room JSON; empty: standard output
    std::string transcript;  // the host calls as JSON lines; empty: not written
    std::string svg;         // the picture; empty: not written
    std::string dataDir;     // empty: a fresh temporary directory
    std::string record;      // the session record the module writes; empty: none
    // The pictures of the run: one every `frameEvery` frames and at each step change and press,
    // over the simulated camera image ("room") or a plain colour ("none"), at `framesScale` of
    // the screen's size. Empty `frames`: none drawn.
    std::string frames;
    int frameEvery = 30;
    std::string framesBackground = "room";
    double framesScale = 1.0;
    bool quiet = false;
};

// orrin-sim's work once its arguments are parsed: load the room, run the capture, write the
// outputs, report; with `rooms`, the whole bench (BenchCommand). Exit codes: 0 a room was handed
// over, 1 the capture could not finish (the reason is printed), 2 bad arguments, a bad room file
// or an output that cannot be written.
class SimCommand {
public:
    // `out` takes the room JSON when no --out is given; `err` the metrics, the reasons and
    // (with `showProgress`, and unless quiet) a progress line rewritten in place.
    static int Run(const SimArguments& arguments, std::ostream& out, std::ostream& err,
                   bool showProgress);

    static constexpr int kHandedOver = 0;
    static constexpr int kNotFinished = 1;
    static constexpr int kBadInput = 2;
};

}  // namespace orrin::sim
