// orrin-sim: the headless simulator. It parses its arguments and hands the run to SimCommand.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>

#include "sim/SimCommand.h"

int main(int argc, char** argv) {
    using orrin::sim::SimCommand;
    CLI::App app{
        "Captures a simulated room through the Orrin module, by hand, in circle mode or on a "
        "device with a depth sensor: a "
        "simulated device, user and "
        "host drive the module through its C interface and the room it hands over is printed. "
        "With --rooms, captures many rooms, seeds and noise levels in one run and reports them."};
    orrin::sim::SimArguments arguments;
    auto* room =
        app.add_option("--room", arguments.room,
                       "a built-in room (default, rectangle, angled, irregular, short_wall, "
                       "corridor) or a room file")
            ->capture_default_str();
    app.add_option("--seed", arguments.seed, "seed of every random source")->capture_default_str();
    app.add_option("--noise", arguments.noise,
                   "tracking and aiming noise: none, jitter, default or high (with --rooms, a "
                   "list joined by commas)")
        ->capture_default_str();
    app.add_option("--mode", arguments.mode,
                   "how the corners are captured: hand (the corner and door buttons), circle "
                   "(the host recogniser's detected corners), depth (by hand on a device with "
                   "a depth sensor), sensor (the sensor capture, its camera tracked by the "
                   "host, the user turning on one spot) or desktop (a desktop host without AR: "
                   "the module's own floor and camera, the user pointing with the mouse); with "
                   "--rooms, a list joined by commas")
        ->capture_default_str();
    app.add_option("--metrics", arguments.metrics, "the metrics as JSON, one object per capture");
    auto* out = app.add_option("--out", arguments.out, "room JSON file (default: standard output)");
    auto* transcript =
        app.add_option("--transcript", arguments.transcript, "host calls as JSON lines");
    auto* svg =
        app.add_option("--svg", arguments.svg, "top view of the true and the captured room");
    auto* dataDir = app.add_option("--data-dir", arguments.dataDir,
                                   "the module's data directory (default: a fresh temporary one)");
    auto* record = app.add_option("--record", arguments.record,
                                  "record the session for orrin-replay in this file");
    auto* frames = app.add_option("--frames", arguments.frames,
                                  "a directory for pictures of what the phone shows: one every "
                                  "--frame-every frames and at each step change and button "
                                  "press, listed in index.tsv");
    app.add_option("--frame-every", arguments.frameEvery, "frames between two pictures")
        ->capture_default_str()
        ->needs(frames);
    app.add_option("--frames-background", arguments.framesBackground,
                   "under the module's drawing: room (the simulated camera image, the true room "
                   "seen from the pose the device reported) or none (a plain colour)")
        ->capture_default_str()
        ->needs(frames);
    app.add_option("--frames-scale", arguments.framesScale,
                   "the pictures' size against the screen's, above 0 and at most 1")
        ->capture_default_str()
        ->needs(frames);
    auto* rooms = app.add_option("--rooms", arguments.rooms,
                                 "many rooms in one run: built-in rooms, room files and "
                                 "directories of room files")
                      ->expected(1, -1);
    rooms->excludes(room)
        ->excludes(out)
        ->excludes(transcript)
        ->excludes(svg)
        ->excludes(dataDir)
        ->excludes(record)
        ->excludes(frames);
    app.add_option("--seeds", arguments.seeds, "with --rooms: the seeds, A..B or one")
        ->needs(rooms);
    app.add_option("--report", arguments.report,
                   "with --rooms: the JSON report, the list of metrics objects")
        ->needs(rooms);
    app.add_flag("--quiet", arguments.quiet, "print only errors on standard error");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int code = app.exit(error);
        return code == 0 ? 0 : SimCommand::kBadInput;
    }
    try {
        return SimCommand::Run(arguments, std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
    } catch (const std::exception& error) {
        std::cerr << "orrin-sim: " << error.what() << '\n';
        return SimCommand::kNotFinished;
    }
}
