// orrin-sim's command: refusals of bad input (exit 2, one line, nothing written), and a capture
// that cannot finish (exit 1, with the reason).

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <simdjson.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "sim/SimCommand.h"
#include "support/TestHost.h"

namespace orrin::sim {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Runs the command in process with its two output streams captured, and checks the exit code, the
// messages and which files exist afterwards. Each test gets its own temporary directory, fills in
// arguments that point into it, spoils one thing and runs. The output paths lie in subdirectories
// that do not exist beforehand, so a bare existence check shows whether a refused run wrote
// anything. Several runs in one test share the directory, and files from an earlier run stay
// there.
class SimCommandTest : public ::testing::Test {
protected:
    SimArguments ArgumentsWithOutputs() {
        SimArguments arguments;
        arguments.out = (dir.path() / "out" / "room.json").string();
        arguments.transcript = (dir.path() / "out" / "calls.jsonl").string();
        arguments.svg = (dir.path() / "out" / "room.svg").string();
        arguments.dataDir = (dir.path() / "data").string();
        return arguments;
    }
    std::string WriteRoom(const std::string& name, const std::string& text) {
        const std::string path = (dir.path() / name).string();
        // The stream is a temporary and closes here, so the command finds the whole text on disk.
        std::ofstream(path) << text;
        return path;
    }
    int Run(const SimArguments& arguments) {
        // Both streams are emptied first, so the checks after a second run see only that run's
        // text.
        out.str("");
        err.str("");
        return SimCommand::Run(arguments, out, err, false);
    }
    size_t Lines(const std::string& text) {
        // Counts line breaks, so a message of one line counts as 1 only if it is properly ended.
        return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    }

    testing::TempDir dir;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(SimCommandTest, BadRoomFilesGiveOneLineExitTwoAndWriteNothing) {
    const std::string start = R"("start":{"x":1,"z":1,"eye":1.5})";
    struct Case {
        const char* file;
        std::string text;
        const char* member;
        const char* problem;
    };
    const Case cases[] = {
        {"garbage.json", "this is not a room", "", "not valid JSON"},
        {"two.json", R"({"name":"r","height":2.5,"corners":[[0,0],[3,0]],)" + start + "}",
         "corners", "at least 3"},
        {"crossed.json",
         R"({"name":"r","height":2.5,"corners":[[0,0],[3,0],[0,3],[3,3]],)" + start + "}",
         "corners", "self-intersecting"},
        {"window.json",
         R"({"name":"r","height":2.5,"corners":[[0,0],[3,0],[3,3],[0,3]],)"
         R"("openings":[{"kind":"window","wall":2,"offset":2.5,"width":1,)"
         R"("bottom":1,"top":2}],)" +
             start + "}",
         "openings[0]", "outside its wall"},
        {"words.json",
         R"({"name":"r","height":"high","corners":[[0,0],[3,0],[3,3],[0,3]],)" + start + "}",
         "height", "expected a number"},
        {"nan.json",
         R"({"name":"r","height":2.5,"corners":[[0,0],[3,0],[3,NaN],[0,3]],)" + start + "}",
         "corners[2][1]", "not a finite number"},
        {"clockwise.json",
         R"({"name":"r","height":2.5,"corners":[[0,0],[0,3],[3,3],[3,0]],)" + start + "}",
         "corners", "clockwise"},
        {"duplicate.json",
         R"({"name":"r","height":2.5,"corners":[[0,0],[3,0],[3,0],[3,3],[0,3]],)" + start + "}",
         "corners[2]", "the same point as corners[1]"},
        {"coordinates.json",
         R"({"name":"r","height":2.5,"corners":[[0,0],[3,null],[3,3],[0,3]],)" + start + "}",
         "corners[1][1]", "expected a number, found null"},
    };
    for (const Case& c : cases) {
        SimArguments arguments = ArgumentsWithOutputs();
        arguments.room = WriteRoom(c.file, c.text);
        EXPECT_EQ(Run(arguments), SimCommand::kBadInput) << c.file;
        const std::string line = err.str();
        EXPECT_EQ(Lines(line), 1u) << line;
        EXPECT_THAT(line, HasSubstr(arguments.room + ": ")) << c.file;
        EXPECT_THAT(line, HasSubstr(c.member)) << c.file;
        EXPECT_THAT(line, HasSubstr(c.problem)) << c.file;
        EXPECT_TRUE(out.str().empty()) << c.file;
        EXPECT_FALSE(fs::exists(dir.path() / "out")) << c.file << ": nothing written";
        EXPECT_FALSE(fs::exists(dir.path() / "data")) << c.file;
    }
}

TEST_F(SimCommandTest, BadArgumentsGiveExitTwo) {
    SimArguments arguments = ArgumentsWithOutputs();
    arguments.noise = "loud";
    EXPECT_EQ(Run(arguments), SimCommand::kBadInput);
    EXPECT_THAT(err.str(), HasSubstr("--noise"));

    // Starting from fresh arguments drops the bad noise level, so the room is the only thing left
    // to refuse.
    arguments = ArgumentsWithOutputs();
    arguments.room = "ballroom";
    EXPECT_EQ(Run(arguments), SimCommand::kBadInput);
    EXPECT_THAT(err.str(), HasSubstr("ballroom: no such room file"));
    // The directory is not cleared between the two runs, so this covers both refusals.
    EXPECT_FALSE(fs::exists(dir.path() / "out"));
}

TEST_F(SimCommandTest, ACaptureWithoutAFloorEndsWithExitOneAndSaysWhy) {
    // Held 2.3 m above the floor, the phone sees it too far away to take it.
    SimArguments arguments = ArgumentsWithOutputs();
    // The eye at 2.3 is below the ceiling at 3.0, so the room file is valid. The failure therefore
    // comes from the capture and gives exit 1, not the exit 2 of bad input.
    arguments.room = WriteRoom("high.json", R"({"name":"loft","height":3.0,
        "corners":[[0,0],[4,0],[4,3],[0,3]],"start":{"x":2,"z":1.5,"eye":2.3}})");
    EXPECT_EQ(Run(arguments), SimCommand::kNotFinished);
    EXPECT_THAT(err.str(), HasSubstr("the capture did not finish: no floor"));
    EXPECT_THAT(err.str(), HasSubstr("step Init"));
    // The loft has four corners and no doors, so four are expected. With nothing captured there is
    // no error to measure, and the report says n/a in place of a number.
    EXPECT_THAT(err.str(), HasSubstr("corners 0/4, corner error n/a, height error n/a"));
    EXPECT_TRUE(out.str().empty());
    EXPECT_FALSE(fs::exists(arguments.out)) << "no room, no room file";
    // The transcript and the drawing are written even for an unfinished capture, unlike the room
    // file.
    EXPECT_TRUE(fs::exists(arguments.transcript));
    EXPECT_TRUE(fs::exists(arguments.svg));
    EXPECT_TRUE(fs::exists(dir.path() / "data")) << "the data directory given is used";

    arguments.quiet = true;
    EXPECT_EQ(Run(arguments), SimCommand::kNotFinished);
    // The step and the corner counts are dropped along with the other lines, but the reason stays.
    EXPECT_EQ(Lines(err.str()), 1u) << "quiet: the reason only";
}

TEST_F(SimCommandTest, TheMetricsFileHoldsOneObjectWithTheExitAndTheReason) {
    SimArguments arguments = ArgumentsWithOutputs();
    arguments.metrics = (dir.path() / "out" / "metrics.json").string();
    arguments.room = WriteRoom("high.json", R"({"name":"loft","height":3.0,
        "corners":[[0,0],[4,0],[4,3],[0,3]],"start":{"x":2,"z":1.5,"eye":2.3}})");
    ASSERT_EQ(Run(arguments), SimCommand::kNotFinished);
    simdjson::dom::parser parser;
    simdjson::dom::object object;
    ASSERT_EQ(parser.load(arguments.metrics).get(object), simdjson::SUCCESS);
    EXPECT_EQ(std::string_view(object["room"]), "loft");
    EXPECT_EQ(std::string_view(object["room_file"]), arguments.room);
    EXPECT_EQ(int64_t(object["exit"]), SimCommand::kNotFinished);
    EXPECT_THAT(std::string(std::string_view(object["reason"])), HasSubstr("no floor"));
    EXPECT_TRUE(object["corner_error_mean_cm"].is_null());

    arguments = ArgumentsWithOutputs();
    arguments.metrics = (dir.path() / "out" / "metrics.json").string();
    arguments.room = "rectangle";
    arguments.noise = "jitter";
    arguments.seed = 3;
    ASSERT_EQ(Run(arguments), SimCommand::kHandedOver) << err.str();
    ASSERT_EQ(parser.load(arguments.metrics).get(object), simdjson::SUCCESS);
    EXPECT_TRUE(object["room_file"].is_null()) << "built in";
    EXPECT_EQ(int64_t(object["seed"]), 3);
    EXPECT_EQ(std::string_view(object["noise"]), "jitter");
    EXPECT_EQ(std::string_view(object["mode"]), "hand");
    EXPECT_EQ(int64_t(object["exit"]), 0);
    EXPECT_TRUE(object["reason"].is_null());
    EXPECT_EQ(int64_t(object["corners_captured"]), int64_t(object["corners_expected"]));
    EXPECT_GT(double(object["floor_error_mean_cm"]), 0.0);
    EXPECT_THAT(err.str(), HasSubstr(", noise floor mean "));

    for (const char* list : {"none,default"}) {
        arguments.noise = list;
        EXPECT_EQ(Run(arguments), SimCommand::kBadInput) << list;
        EXPECT_THAT(err.str(), HasSubstr("lists go with --rooms"));
    }
}

// The bench: every room, seed and noise level in one run, refused rooms reported beside the
// others, one report and a summary.
TEST_F(SimCommandTest, ManyRoomsRunInOneReportWithARefusedRoomReportedAsSuch) {
    fs::create_directories(dir.path() / "rooms");
    WriteRoom("rooms/a_square.json", R"({"name":"square","height":2.5,
        "corners":[[0,0],[3,0],[3,3],[0,3]],"start":{"x":1.5,"z":1.5,"eye":1.5}})");
    WriteRoom("rooms/b_clockwise.json", R"({"name":"backwards","height":2.5,
        "corners":[[0,0],[0,3],[3,3],[3,0]],"start":{"x":1.5,"z":1.5,"eye":1.5}})");
    WriteRoom("rooms/notes.txt", "not a room");
    SimArguments arguments;
    arguments.rooms = {(dir.path() / "rooms").string(), "rectangle"};
    arguments.seeds = "1..2";
    arguments.noise = "none,jitter";
    arguments.report = (dir.path() / "out" / "report.json").string();
    arguments.metrics = (dir.path() / "out" / "metrics.jsonl").string();
    out.str("");
    err.str("");
    EXPECT_EQ(SimCommand::Run(arguments, out, err, true), SimCommand::kBadInput)
        << "a refused room";

    simdjson::dom::parser parser;
    simdjson::dom::array report;
    ASSERT_EQ(parser.load(arguments.report).get(report), simdjson::SUCCESS);
    ASSERT_EQ(report.size(), 1u + 2 * 2 * 2);
    std::vector<std::string> runs;
    for (simdjson::dom::object object : report) {
        const std::string room{std::string_view(object["room"])};
        if (int64_t(object["exit"]) == SimCommand::kBadInput) {
            EXPECT_THAT(std::string(std::string_view(object["reason"])),
                        HasSubstr("b_clockwise.json: corners: the corners run clockwise"));
            EXPECT_TRUE(object["seed"].is_null());
            runs.push_back("refused");
            continue;
        }
        EXPECT_EQ(int64_t(object["exit"]), SimCommand::kHandedOver) << room;
        runs.push_back(room + " " + std::string(std::string_view(object["noise"])) + " " +
                       std::to_string(int64_t(object["seed"])));
    }
    EXPECT_EQ(runs, (std::vector<std::string>{"square none 1", "square none 2", "square jitter 1",
                                              "square jitter 2", "refused", "rectangle none 1",
                                              "rectangle none 2", "rectangle jitter 1",
                                              "rectangle jitter 2"}));
    std::ifstream lines(arguments.metrics);
    std::string line;
    size_t count = 0;
    simdjson::dom::parser lineParser;
    while (std::getline(lines, line)) {
        simdjson::dom::object object;
        EXPECT_EQ(lineParser.parse(line).get(object), simdjson::SUCCESS) << line;
        ++count;
    }
    EXPECT_EQ(count, report.size()) << "the same objects, a line each";

    const std::string summary = err.str();
    EXPECT_THAT(summary, HasSubstr("] 0/8 square, seed 1, noise none")) << "the progress bar";
    EXPECT_THAT(summary, ::testing::ContainsRegex("\nsquare +hand +jitter +2 +0 "));
    EXPECT_THAT(summary, ::testing::ContainsRegex("\nall +8 +0 "));
    EXPECT_THAT(summary,
                HasSubstr("refused: " + (dir.path() / "rooms" / "b_clockwise.json").string()));

    // Without the bad room, and off a terminal: no progress bar, exit 0.
    fs::remove(dir.path() / "rooms" / "b_clockwise.json");
    arguments.seeds = "4";
    arguments.noise = "default";
    err.str("");
    EXPECT_EQ(SimCommand::Run(arguments, out, err, false), SimCommand::kHandedOver) << err.str();
    EXPECT_EQ(err.str().find('\r'), std::string::npos);
    EXPECT_TRUE(out.str().empty()) << "no room JSON on standard output";
}

TEST_F(SimCommandTest, ABenchWithACaptureThatCannotFinishExitsOneAndBadListsTwo) {
    fs::create_directories(dir.path() / "rooms");
    WriteRoom("rooms/loft.json", R"({"name":"loft","height":3.0,
        "corners":[[0,0],[4,0],[4,3],[0,3]],"start":{"x":2,"z":1.5,"eye":2.3}})");
    SimArguments arguments;
    arguments.rooms = {(dir.path() / "rooms" / "loft.json").string(), "rectangle"};
    arguments.noise = "none";
    EXPECT_EQ(Run(arguments), SimCommand::kNotFinished);
    EXPECT_THAT(err.str(), ::testing::ContainsRegex("\nloft +hand +none +1 +1 "));
    EXPECT_THAT(err.str(), ::testing::ContainsRegex("\nrectangle +hand +none +1 +0 "));

    struct Case {
        std::vector<std::string> rooms;
        const char* seeds;
        const char* noise;
        const char* mode;
        const char* problem;
    };
    const std::string empty = (dir.path() / "empty").string();
    fs::create_directories(empty);
    const Case cases[] = {
        {{"rectangle"}, "2..1", "none", "hand", "--seeds"},
        {{"rectangle"}, "1", "none,loud", "hand", "--noise: unknown level \"loud\""},
        {{"rectangle"}, "1", "none", "hand,feet", "--mode: unknown mode \"feet\""},
        {{empty}, "1", "none", "hand", "holds no room files"},
    };
    for (const Case& c : cases) {
        arguments.rooms = c.rooms;
        arguments.seeds = c.seeds;
        arguments.noise = c.noise;
        arguments.mode = c.mode;
        arguments.report = (dir.path() / "never.json").string();
        EXPECT_EQ(Run(arguments), SimCommand::kBadInput) << c.problem;
        EXPECT_THAT(err.str(), HasSubstr(c.problem));
        EXPECT_EQ(Lines(err.str()), 1u) << err.str();
        EXPECT_FALSE(fs::exists(arguments.report)) << c.problem;
    }
}

TEST_F(SimCommandTest, AnOutputThatCannotBeWrittenIsABadArgument) {
    SimArguments arguments = ArgumentsWithOutputs();
    // The same room that never gives a floor. Its capture alone would end with exit 1, so the exit
    // 2 below shows that the failed write decides the code.
    arguments.room = WriteRoom("high.json", R"({"name":"loft","height":3.0,
        "corners":[[0,0],[4,0],[4,3],[0,3]],"start":{"x":2,"z":1.5,"eye":2.3}})");
    fs::create_directories(dir.path() / "blocked");
    // A path that is already a directory cannot be opened as a file for writing.
    arguments.transcript = (dir.path() / "blocked").string();  // a directory
    EXPECT_EQ(Run(arguments), SimCommand::kBadInput);
    EXPECT_THAT(err.str(), HasSubstr("cannot write " + arguments.transcript));
}

}  // namespace
}  // namespace orrin::sim
