// orrin-sim: the headless simulator. It parses its arguments and hands the run to SimCommand.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>

#include "sim/SimCommand.h"

int main(int argc, char** argv) {
    using orrin::sim::SimCommand;
    CLI::App app{
        "Captures a simulated room by hand through the Orrin module: a simulated device, user and "
        "host drive the module through its C interface and the room it hands over is printed."};
    orrin::sim::SimArguments arguments;
    app.add_option("--room", arguments.room,
                   "a built-in room (default, rectangle, angled, irregular, short_wall, corridor) "
                   "or a room file")
        ->capture_default_str();
    app.add_option("--seed", arguments.seed, "seed of every random source")->capture_default_str();
    app.add_option("--noise", arguments.noise, "tracking and aiming noise")
        ->check(CLI::IsMember({"none", "jitter", "default", "high"}))
        ->capture_default_str();
    app.add_option("--out", arguments.out, "room JSON file (default: standard output)");
    app.add_option("--transcript", arguments.transcript, "host calls as JSON lines");
    app.add_option("--svg", arguments.svg, "top view of the true and the captured room");
    app.add_option("--data-dir", arguments.dataDir,
                   "the module's data directory (default: a fresh temporary one)");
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
