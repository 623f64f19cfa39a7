#include "sim/SimCommand.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "sim/ArgumentLists.h"
#include "sim/BenchCommand.h"
#include "sim/CaptureRecord.h"
#include "sim/Frames.h"
#include "sim/Metrics.h"
#include "sim/Noise.h"
#include "sim/OutputFile.h"
#include "sim/RoomFile.h"
#include "sim/SensorUser.h"
#include "sim/Simulation.h"
#include "sim/SvgWriter.h"

namespace orrin::sim {

namespace {

constexpr const char* kName = "orrin-sim: ";

struct Output {
    std::string path;
    std::string text;
};

std::vector<std::string> Caption(const SimArguments& arguments, const Room& room,
                                 const std::string& metrics, const SimResult& result) {
    std::vector<std::string> lines{room.name + ", seed " + std::to_string(arguments.seed) +
                                       ", noise " + arguments.noise +
                                       (arguments.mode == "hand" ? "" : ", mode " + arguments.mode),
                                   metrics};
    if (!result.handedOver) {
        lines.push_back("not finished: " + result.failure);
    }
    return lines;
}

// The pictures asked for, checked; false with the reason.
bool FramesFrom(const SimArguments& arguments, FrameOptions& frames, std::string& error) {
    frames.dir = arguments.frames;
    frames.every = arguments.frameEvery;
    frames.scale = arguments.framesScale;
    frames.spritesDir = ORRIN_SIM_SPRITES_DIR;
    if (arguments.frameEvery <= 0) {
        error = "--frame-every: expected a whole number of frames above 0, found " +
                std::to_string(arguments.frameEvery);
        return false;
    }
    if (!FrameWriter::ParseBackground(arguments.framesBackground, frames.background)) {
        error = "--frames-background: expected room or none, found \"" +
                arguments.framesBackground + "\"";
        return false;
    }
    if (!(arguments.framesScale > 0.0 && arguments.framesScale <= 1.0)) {
        error = "--frames-scale: expected a number in (0, 1], found " +
                std::to_string(arguments.framesScale);
        return false;
    }
    return true;
}

}  // namespace

int SimCommand::Run(const SimArguments& arguments, std::ostream& out, std::ostream& err,
                    bool showProgress) {
    if (!arguments.rooms.empty()) {
        return BenchCommand::Run(arguments, err, showProgress);
    }
    std::vector<NoiseLevel> levels;
    std::vector<std::string> modes;
    std::string error;
    if (!ArgumentLists::NoiseLevels(arguments.noise, levels, error) ||
        !ArgumentLists::Modes(arguments.mode, modes, error)) {
        err << kName << error << '\n';
        return kBadInput;
    }
    if (levels.size() != 1 || modes.size() != 1) {
        err << kName << (levels.size() != 1 ? "--noise" : "--mode")
            << ": one for a single room; lists go with --rooms\n";
        return kBadInput;
    }
    const NoiseLevel noise = levels.front();
    SimOptions options;
    if (!RoomFile::Resolve(arguments.room, options.room, error)) {
        err << kName << error << '\n';
        return kBadInput;
    }
    FrameOptions frameOptions;
    if (!FramesFrom(arguments, frameOptions, error)) {
        err << kName << error << '\n';
        return kBadInput;
    }
    CaptureModes::Parse(modes.front(), options.mode);
    // The pictures' camera image shows the room in the module's world; the sensor capture's has
    // the floor below the user's spot at its origin, the desktop user's the floor below the start.
    Room seen = options.room;
    if (options.mode == CaptureMode::Desktop) {
        seen.start.eye = 0.0;
    }
    if (options.mode == CaptureMode::Sensor) {
        if (const std::optional<Vec2> spot = SensorUser::ChooseSpot(options.room)) {
            seen.start = {spot->x, spot->z, 0.0};
        }
    }
    std::unique_ptr<FrameWriter> frames;
    if (!arguments.frames.empty()) {
        frames = std::make_unique<FrameWriter>(std::move(frameOptions), seen);
        if (!frames->Open(error)) {
            err << kName << "--frames " << error << '\n';
            return kBadInput;
        }
        options.afterFrame = [&frames](orrin_module* module, const SimFrame& frame) {
            frames->AfterFrame(module, frame);
        };
    }
    options.seed = arguments.seed;
    options.noise = noise;
    options.dataDir = arguments.dataDir;
    options.recordPath = arguments.record;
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
    if (!arguments.metrics.empty()) {
        const bool builtIn = RoomFile::IsBuiltIn(arguments.room);
        outputs.push_back(
            {arguments.metrics, CaptureRecord::Of(room, builtIn ? "" : arguments.room,
                                                  arguments.seed, noise, modes.front(), result)
                                        .Json() +
                                    "\n"});
    }
    if (result.handedOver && !arguments.out.empty()) {
        outputs.push_back({arguments.out, result.roomJson + "\n"});
    }
    if (!arguments.transcript.empty()) {
        outputs.push_back({arguments.transcript, result.transcript});
    }
    if (!arguments.svg.empty()) {
        outputs.push_back(
            {arguments.svg,
             SvgWriter::Write(room, result.corners, result.roomClosed,
                              Caption(arguments, room, metrics, result), result.wallItems)});
    }
    std::string written;
    for (const Output& output : outputs) {
        if (!OutputFile::Write(output.path, output.text, error)) {
            err << kName << error << '\n';
            return kBadInput;
        }
        written += (written.empty() ? "" : ", ") + output.path;
    }
    if (frames) {
        if (!frames->Close(error)) {
            err << kName << "--frames " << error << '\n';
            return kBadInput;
        }
        written += (written.empty() ? "" : ", ") + std::to_string(frames->written()) +
                   " pictures in " + arguments.frames;
    }
    if (result.handedOver && arguments.out.empty()) {
        out << result.roomJson << '\n' << std::flush;
    }

    if (!arguments.quiet) {
        for (const std::string& line : result.moduleErrors) {
            err << kName << "module error: " << line << '\n';
        }
        if (frames) {
            for (const std::string& line : frames->faults()) {
                err << kName << line << '\n';
            }
        }
        err << kName << metrics << '\n';
        if (!result.start.clear) {
            err << kName << result.start.Note(room) << '\n';
        }
        if (report.wallItemsUnconfirmed > 0) {
            err << kName << "failure: " << report.wallItemsUnconfirmed
                << " wall items handed over unconfirmed\n";
        }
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
