// orrin-sim's command: refusals of bad input (exit 2, one line, nothing written), and a capture
// that cannot finish (exit 1, with the reason).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
        std::ofstream(path) << text;
        return path;
    }
    int Run(const SimArguments& arguments) {
        out.str("");
        err.str("");
        return SimCommand::Run(arguments, out, err, false);
    }
    size_t Lines(const std::string& text) {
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

    arguments = ArgumentsWithOutputs();
    arguments.room = "ballroom";
    EXPECT_EQ(Run(arguments), SimCommand::kBadInput);
    EXPECT_THAT(err.str(), HasSubstr("ballroom: no such room file"));
    EXPECT_FALSE(fs::exists(dir.path() / "out"));
}

TEST_F(SimCommandTest, ACaptureWithoutAFloorEndsWithExitOneAndSaysWhy) {
    // Held 2.3 m above the floor, the phone sees it too far away to take it.
    SimArguments arguments = ArgumentsWithOutputs();
    arguments.room = WriteRoom("high.json", R"({"name":"loft","height":3.0,
        "corners":[[0,0],[4,0],[4,3],[0,3]],"start":{"x":2,"z":1.5,"eye":2.3}})");
    EXPECT_EQ(Run(arguments), SimCommand::kNotFinished);
    EXPECT_THAT(err.str(), HasSubstr("the capture did not finish: no floor"));
    EXPECT_THAT(err.str(), HasSubstr("step Init"));
    EXPECT_THAT(err.str(), HasSubstr("corners 0/4, corner error n/a, height error n/a"));
    EXPECT_TRUE(out.str().empty());
    EXPECT_FALSE(fs::exists(arguments.out)) << "no room, no room file";
    EXPECT_TRUE(fs::exists(arguments.transcript));
    EXPECT_TRUE(fs::exists(arguments.svg));
    EXPECT_TRUE(fs::exists(dir.path() / "data")) << "the data directory given is used";

    arguments.quiet = true;
    EXPECT_EQ(Run(arguments), SimCommand::kNotFinished);
    EXPECT_EQ(Lines(err.str()), 1u) << "quiet: the reason only";
}

TEST_F(SimCommandTest, AnOutputThatCannotBeWrittenIsABadArgument) {
    SimArguments arguments = ArgumentsWithOutputs();
    arguments.room = WriteRoom("high.json", R"({"name":"loft","height":3.0,
        "corners":[[0,0],[4,0],[4,3],[0,3]],"start":{"x":2,"z":1.5,"eye":2.3}})");
    fs::create_directories(dir.path() / "blocked");
    arguments.transcript = (dir.path() / "blocked").string();  // a directory
    EXPECT_EQ(Run(arguments), SimCommand::kBadInput);
    EXPECT_THAT(err.str(), HasSubstr("cannot write " + arguments.transcript));
}

}  // namespace
}  // namespace orrin::sim
