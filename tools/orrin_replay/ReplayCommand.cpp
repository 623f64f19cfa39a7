#include "orrin_replay/ReplayCommand.h"

#include "orrin_replay/ReplayFile.h"
#include "orrin_replay/ReplaySession.h"
#include "sim/OutputFile.h"

namespace orrin::replay {

namespace {

constexpr const char* kName = "orrin-replay: ";

}  // namespace

int ReplayCommand::Run(const ReplayArguments& arguments, std::ostream& out, std::ostream& err) {
    std::string error;
    ReplayFile file;
    if (!file.Load(arguments.file, error)) {
        err << kName << error << '\n';
        return kBadInput;
    }
    ReplayResult result;
    ReplaySession session;
    if (!session.Run(file, result, error)) {
        err << kName << arguments.file << ": " << error << '\n';
        return kBadInput;
    }
    const bool room = result.roomHandedOver && !result.roomJson.empty();
    if (room && !arguments.out.empty() &&
        !sim::OutputFile::Write(arguments.out, result.roomJson + "\n", error)) {
        err << kName << error << '\n';
        return kBadInput;
    }
    if (!arguments.transcript.empty() &&
        !sim::OutputFile::Write(arguments.transcript, result.transcript, error)) {
        err << kName << error << '\n';
        return kBadInput;
    }
    if (room && arguments.out.empty()) {
        out << result.roomJson << '\n' << std::flush;
    }
    if (!arguments.quiet) {
        for (const std::string& line : result.moduleErrors) {
            err << kName << "module error: " << line << '\n';
        }
        err << kName << file.records().size() << " calls replayed, " << result.frames
            << " frames\n";
    }
    if (!room) {
        err << kName << "the replayed session handed no room over\n";
        return kNoRoom;
    }
    return kHandedOver;
}

}  // namespace orrin::replay
