// orrin-replay: runs a recorded session into a fresh module and writes what the simulator
// writes: the room handed over and the host calls.

#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>

#include "orrin_replay/ReplayCommand.h"

int main(int argc, char** argv) {
    using orrin::replay::ReplayCommand;
    CLI::App app{
        "Runs a session recorded by the Orrin module (orrin_options.record_path, or orrin-sim "
        "--record) into a fresh module and writes the room it hands over and its host calls."};
    orrin::replay::ReplayArguments arguments;
    app.add_option("FILE", arguments.file, "the session record")->required();
    app.add_option("--out", arguments.out, "room JSON file (default: standard output)");
    app.add_option("--transcript", arguments.transcript, "host calls as JSON lines");
    app.add_flag("--quiet", arguments.quiet, "print only errors on standard error");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int code = app.exit(error);
        return code == 0 ? 0 : ReplayCommand::kBadInput;
    }
    try {
        return ReplayCommand::Run(arguments, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "orrin-replay: " << error.what() << '\n';
        return ReplayCommand::kBadInput;
    }
}
