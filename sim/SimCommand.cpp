#include "sim/SimCommand.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "sim/Metrics.h"
#include "sim/Noise.h"
#include "sim/RoomFile.h"
#include "sim/Simulation.h"
#include "sim/SvgWriter.h"

namespace orrin::sim {

namespace {

constexpr const char* kName = "orrin-sim: ";

struct Output {
    std::string path;
    std::string text;
};

// Written whole under a temporary name and then renamed, so a reader never sees half a file.
bool WriteFile(const Output& output, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code code;
    const fs::path path(output.path);
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), code);
    }
    const fs::path partial = path.string() + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << output.text;
        if (!file.flush()) {
            error = "cannot write " + output.path;
            fs::remove(partial, code);
            return false;
        }
    }
    fs::rename(partial, path, code);
    if (code) {
        error = "cannot write " + output.path + ": " + code.message();
        fs::remove(partial, code);
        return false;
    }
    return true;
}

std::vector<std::string> Caption(const SimArguments& arguments, const Room& room,
                                 const std::string& metrics, const SimResult& result) {
    std::vector<std::string> lines{
        room.name + ", seed " + std::to_string(arguments.seed) + ", noise " + arguments.noise,
        metrics};
    if (!result.handedOver) {
        lines.push_back("not finished: " + result.failure);
    }
    return lines;
}

}  // namespace

int SimCommand::Run(const SimArguments& arguments, std::ostream& out, std::ostream& err,
                    bool showProgress) {
    NoiseLevel noise = NoiseLevel::Default;
    if (!Noise::Parse(arguments.noise, noise)) {
        err << kName << "--noise: unknown level \"" << arguments.noise
            << "\"; one of none, default, high\n";
        return kBadInput;
    }
    SimOptions options;
    std::string error;
    if (!RoomFile::Resolve(arguments.room, options.room, error)) {
        err << kName << error << '\n';
        return kBadInput;
    }
    options.seed = arguments.seed;
    options.noise = noise;
    options.dataDir = arguments.dataDir;
    const bool progress = showProgress && !arguments.quiet;
    if (progress) {
        options.progress = [&err](const SimProgress& p) {
            char line[160];
            std::snprintf(line, sizeof line, "\r\x1b[K%s%s, %.1f s simulated", kName,
                          p.doing.c_str(), p.simulatedSeconds);
            err << line << std::flush;
        };
    }

    const Room room = options.room;
    const SimResult result = Simulation(std::move(options)).Run();
    if (progress) {
        err << "\r\x1b[K";
    }

    const MetricsReport report = Metrics::Measure(room, result);
    const std::string metrics = Metrics::Line(report);
    std::vector<Output> outputs;
    if (result.handedOver && !arguments.out.empty()) {
        outputs.push_back({arguments.out, result.roomJson + "\n"});
    }
    if (!arguments.transcript.empty()) {
        outputs.push_back({arguments.transcript, result.transcript});
    }
    if (!arguments.svg.empty()) {
        outputs.push_back(
            {arguments.svg, SvgWriter::Write(room, result.corners, result.roomClosed,
                                             Caption(arguments, room, metrics, result))});
    }
    std::string written;
    for (const Output& output : outputs) {
        if (!WriteFile(output, error)) {
            err << kName << error << '\n';
            return kBadInput;
        }
        written += (written.empty() ? "" : ", ") + output.path;
    }
    if (result.handedOver && arguments.out.empty()) {
        out << result.roomJson << '\n' << std::flush;
    }

    if (!arguments.quiet) {
        for (const std::string& line : result.moduleErrors) {
            err << kName << "module error: " << line << '\n';
        }
        err << kName << metrics << '\n';
        if (!written.empty()) {
            err << kName << "wrote " << written << '\n';
        }
    }
    if (!result.handedOver) {
        err << kName << "the capture did not finish: " << result.failure << '\n';
        return kNotFinished;
    }
    return kHandedOver;
}

}  // namespace orrin::sim
