#include "sim/BenchCommand.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "sim/ArgumentLists.h"
#include "sim/BenchSummary.h"
#include "sim/CaptureMode.h"
#include "sim/CaptureRecord.h"
#include "sim/OutputFile.h"
#include "sim/ProgressBar.h"
#include "sim/RoomFile.h"
#include "sim/Simulation.h"

namespace orrin::sim {

namespace {

constexpr const char* kName = "orrin-sim: ";

// One room to run, or the reason it was refused.
struct BenchRoom {
    std::string source;  // the argument or the file found in a directory
    bool builtIn = false;
    Room room;
    std::string error;
};

// A directory stands for its room files, in name order; anything else for one room.
bool ListRooms(const std::vector<std::string>& arguments, std::vector<BenchRoom>& rooms,
               std::string& error) {
    namespace fs = std::filesystem;
    for (const std::string& argument : arguments) {
        std::error_code code;
        if (!fs::is_directory(argument, code)) {
            rooms.push_back({argument, RoomFile::IsBuiltIn(argument), {}, {}});
            continue;
        }
        std::vector<std::string> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(argument, code)) {
            if (entry.is_regular_file(code) && entry.path().extension() == ".json") {
                files.push_back(entry.path().string());
            }
        }
        if (files.empty()) {
            error = "--rooms: " + argument + " holds no room files (*.json)";
            return false;
        }
        std::sort(files.begin(), files.end());
        for (std::string& file : files) {
            rooms.push_back({std::move(file), false, {}, {}});
        }
    }
    return true;
}

std::string JsonList(const std::vector<std::string>& objects) {
    std::string text = "[";
    for (size_t i = 0; i < objects.size(); ++i) {
        text += (i == 0 ? "\n" : ",\n") + objects[i];
    }
    return text + "\n]\n";
}

std::string JsonLines(const std::vector<std::string>& objects) {
    std::string text;
    for (const std::string& object : objects) {
        text += object + "\n";
    }
    return text;
}

}  // namespace

int BenchCommand::Run(const SimArguments& arguments, std::ostream& err, bool showProgress) {
    std::vector<std::uint64_t> seeds;
    std::vector<NoiseLevel> levels;
    std::vector<std::string> modes;
    std::vector<BenchRoom> rooms;
    std::string error;
    const std::string seedText =
        arguments.seeds.empty() ? std::to_string(arguments.seed) : arguments.seeds;
    if (!ArgumentLists::Seeds(seedText, seeds, error) ||
        !ArgumentLists::NoiseLevels(arguments.noise, levels, error) ||
        !ArgumentLists::Modes(arguments.mode, modes, error) ||
        !ListRooms(arguments.rooms, rooms, error)) {
        err << kName << error << '\n';
        return SimCommand::kBadInput;
    }

    size_t total = 0;
    for (BenchRoom& room : rooms) {
        if (RoomFile::Resolve(room.source, room.room, room.error)) {
            total += modes.size() * levels.size() * seeds.size();
        } else if (!arguments.quiet) {
            err << kName << room.error << '\n';
        }
    }

    BenchSummary summary;
    std::vector<std::string> objects;
    ProgressBar bar(err);
    const bool progress = showProgress && !arguments.quiet;
    size_t done = 0;
    bool refused = false;
    bool failed = false;
    for (const BenchRoom& room : rooms) {
        if (!room.error.empty()) {
            const CaptureRecord record = CaptureRecord::Refused(room.source, room.error);
            summary.Add(record);
            objects.push_back(record.Json());
            refused = true;
            continue;
        }
        for (const std::string& mode : modes) {
            for (NoiseLevel level : levels) {
                for (std::uint64_t seed : seeds) {
                    if (progress) {
                        bar.Show(done, total,
                                 room.room.name + ", seed " + std::to_string(seed) + ", noise " +
                                     std::string(Noise::Name(level)));
                    }
                    SimOptions options;
                    options.room = room.room;
                    options.seed = seed;
                    options.noise = level;
                    CaptureModes::Parse(mode, options.mode);
                    const SimResult result = Simulation(std::move(options)).Run();
                    const CaptureRecord record = CaptureRecord::Of(
                        room.room, room.builtIn ? "" : room.source, seed, level, mode, result);
                    summary.Add(record);
                    objects.push_back(record.Json());
                    failed = failed || !record.handedOver();
                    ++done;
                }
            }
        }
    }
    if (progress) {
        bar.Clear();
    }

    if ((!arguments.report.empty() &&
         !OutputFile::Write(arguments.report, JsonList(objects), error)) ||
        (!arguments.metrics.empty() &&
         !OutputFile::Write(arguments.metrics, JsonLines(objects), error))) {
        err << kName << error << '\n';
        return SimCommand::kBadInput;
    }
    if (!arguments.quiet) {
        err << summary.Table();
        if (!arguments.report.empty()) {
            err << kName << "wrote " << arguments.report << '\n';
        }
    }
    return refused ? SimCommand::kBadInput
                   : (failed ? SimCommand::kNotFinished : SimCommand::kHandedOver);
}

}  // namespace orrin::sim
