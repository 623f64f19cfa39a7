// The guide's code blocks are its snippet files, word for word: each block between
// <!-- snippet: NAME --> and <!-- end snippet --> is a ```c fence holding docs/snippets/NAME, and
// every snippet file shows in the guide. The files themselves are compiled and run by
// orrin_host_guide_snippets and orrin_host_guide_run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace orrin {
namespace {

// Checks that the guide and the snippet directory agree in both directions. MarkedBlocks cuts the
// guide text into named blocks and records a problem instead of failing, so the tests decide what
// a malformed block means. The first test compares each block with its file, collects the names,
// and then looks for .c files that no block showed. The second feeds the parser fixed text to pin
// down how it reports errors.
const std::filesystem::path kDocs = ORRIN_DOCS_DIR;

std::string ReadText(const std::filesystem::path& path) {
    // Binary mode keeps line endings as they are, so the comparison is byte for byte. A file that
    // cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Block {
    std::string name;
    std::string code;  // between the fences; empty with `problem` set when malformed
    std::string problem;
};

// Every marked block of `guide`, in order.
std::vector<Block> MarkedBlocks(const std::string& guide) {
    static const std::string kOpen = "<!-- snippet: ";
    static const std::string kClose = "<!-- end snippet -->";
    static const std::string kFence = "```c\n";
    static const std::string kFenceEnd = "```\n";
    std::vector<Block> blocks;
    for (size_t at = guide.find(kOpen); at != std::string::npos; at = guide.find(kOpen, at)) {
        Block block;
        const size_t nameEnd = guide.find(" -->\n", at);
        const size_t close = guide.find(kClose, at);
        if (nameEnd == std::string::npos || close == std::string::npos) {
            block.problem = "a snippet marker without its end";
            blocks.push_back(block);
            // Without an end there is no place to resume from, so the scan stops here with the
            // name left empty.
            break;
        }
        block.name = guide.substr(at + kOpen.size(), nameEnd - at - kOpen.size());
        // Skips the five characters of " -->\n". For "<!-- snippet: a.c -->\n" the name starts at
        // 14, nameEnd is 17 and the body starts at 22.
        const size_t body = nameEnd + 5;
        const std::string inner = guide.substr(body, close - body);
        // The size test comes before compare, because a text shorter than the closing fence would
        // make the subtraction wrap around.
        if (inner.rfind(kFence, 0) != 0 || inner.size() < kFence.size() + kFenceEnd.size() ||
            inner.compare(inner.size() - kFenceEnd.size(), kFenceEnd.size(), kFenceEnd) != 0) {
            block.problem = "not exactly one ```c fence between the markers";
        } else {
            // Only the fences are cut, so the code keeps its last newline as the file does: the 16
            // characters of "```c\nint a;\n```\n" leave the 7 of "int a;\n".
            block.code =
                inner.substr(kFence.size(), inner.size() - kFence.size() - kFenceEnd.size());
        }
        blocks.push_back(block);
        at = close + kClose.size();
    }
    return blocks;
}

TEST(HostGuideSnippetsTest, EveryBlockIsItsFileAndEveryFileIsShown) {
    const std::string guide = ReadText(kDocs / "host-guide.md");
    ASSERT_FALSE(guide.empty()) << "docs/host-guide.md is missing";

    std::set<std::string> shown;
    for (const Block& block : MarkedBlocks(guide)) {
        // A malformed block ends the test, while a difference in text below is only recorded, so
        // one run lists every differing snippet up to that point.
        ASSERT_TRUE(block.problem.empty()) << block.name << ": " << block.problem;
        const std::filesystem::path file = kDocs / "snippets" / block.name;
        ASSERT_TRUE(std::filesystem::exists(file)) << "the guide shows a missing " << file;
        EXPECT_EQ(block.code, ReadText(file))
            << "the guide's copy of " << block.name << " differs from the file";
        shown.insert(block.name);
    }
    // Only .c files directly in the directory must be shown; other files and subdirectories are
    // not searched.
    for (const auto& entry : std::filesystem::directory_iterator(kDocs / "snippets")) {
        if (entry.path().extension() == ".c") {
            EXPECT_TRUE(shown.count(entry.path().filename().string()))
                << entry.path().filename() << " is not in the guide";
        }
    }
}

TEST(HostGuideSnippetsTest, MalformedBlocksAreNamed) {
    // One good block, one without a fence and one never closed. The unclosed block has to be last,
    // since it ends the scan.
    const auto blocks = MarkedBlocks(
        "<!-- snippet: a.c -->\n```c\nint a;\n```\n<!-- end snippet -->\n"
        "<!-- snippet: b.c -->\nint b;\n<!-- end snippet -->\n"
        "<!-- snippet: c.c -->\n```c\nint c;\n");
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].name, "a.c");
    EXPECT_EQ(blocks[0].code, "int a;\n");
    EXPECT_FALSE(blocks[1].problem.empty());
    EXPECT_FALSE(blocks[2].problem.empty());
}

}  // namespace
}  // namespace orrin
