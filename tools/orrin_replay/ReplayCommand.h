#pragma once

#include <ostream>
#include <string>

namespace orrin::replay {

// What orrin-replay was asked to do.
struct ReplayArguments {
    std::string file;        // the session record
    std::string out;         // the room JSON; empty: standard output
    std::string transcript;  // the host calls as JSON lines; empty: not written
    bool quiet = false;
};

// orrin-replay's work once its arguments are parsed. Exit codes, as orrin-sim's: 0 the replayed
// session handed a room over, 1 it ran but handed none over, 2 a record that is not one, is
// from another API version, is cut short or damaged, or an output that cannot be written (one
// error line).
class ReplayCommand {
public:
    static int Run(const ReplayArguments& arguments, std::ostream& out, std::ostream& err);

    static constexpr int kHandedOver = 0;
    static constexpr int kNoRoom = 1;
    static constexpr int kBadInput = 2;
};

}  // namespace orrin::replay
