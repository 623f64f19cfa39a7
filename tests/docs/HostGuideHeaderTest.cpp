// The guide against the header it describes: it names the header's versions at the top and
// every call the header declares, so a new call or a version step cannot leave it behind.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "orrin/orrin.h"

namespace orrin {
namespace {

const std::filesystem::path kGuideDocs = ORRIN_DOCS_DIR;

std::string ReadGuideFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The functions the header exports, in the order it declares them: the name before the first
// parenthesis of each line that starts with ORRIN_API.
std::vector<std::string> ExportedCalls(const std::string& header) {
    static const std::string kDeclaration = "\nORRIN_API ";
    std::vector<std::string> calls;
    for (size_t at = header.find(kDeclaration); at != std::string::npos;
         at = header.find(kDeclaration, at + 1)) {
        const size_t open = header.find('(', at);
        if (open == std::string::npos) {
            break;
        }
        size_t start = open;
        while (start > at && IsNameCharacter(header[start - 1])) {
            --start;
        }
        calls.push_back(header.substr(start, open - start));
    }
    return calls;
}

// `word` as a whole name, not as the start of a longer one (orrin_ar_camera in
// orrin_ar_camera_frame).
bool NamesWord(const std::string& text, const std::string& word) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const size_t after = at + word.size();
        if ((at == 0 || !IsNameCharacter(text[at - 1])) &&
            (after == text.size() || !IsNameCharacter(text[after]))) {
            return true;
        }
    }
    return false;
}

TEST(HostGuideHeaderTest, TheFirstParagraphNamesTheHeadersVersions) {
    const std::string guide = ReadGuideFile(kGuideDocs / "host-guide.md");
    ASSERT_FALSE(guide.empty()) << "docs/host-guide.md is missing";
    const std::string top = guide.substr(0, guide.find("\n\n", guide.find('\n') + 2));
    EXPECT_NE(top.find("`ORRIN_API_VERSION " + std::to_string(ORRIN_API_VERSION) + "`"),
              std::string::npos)
        << top;
    EXPECT_NE(top.find("`ORRIN_VERSION \"" ORRIN_VERSION "\"`"), std::string::npos) << top;
    EXPECT_NE(top.find("`ORRIN_VERSION_NUMBER " + std::to_string(ORRIN_VERSION_NUMBER) + "`"),
              std::string::npos)
        << top;
}

TEST(HostGuideHeaderTest, EveryCallOfTheHeaderIsInTheGuide) {
    const std::string guide = ReadGuideFile(kGuideDocs / "host-guide.md");
    const std::vector<std::string> calls =
        ExportedCalls(ReadGuideFile(kGuideDocs.parent_path() / "include" / "orrin" / "orrin.h"));
    ASSERT_GT(calls.size(), 10u) << "the header's declarations were not found";
    EXPECT_EQ(calls.front(), "orrin_api_version");
    for (const std::string& call : calls) {
        EXPECT_TRUE(NamesWord(guide, call)) << call << " is not in docs/host-guide.md";
    }
}

TEST(HostGuideHeaderTest, AWordIsFoundOnlyWhole) {
    EXPECT_TRUE(NamesWord("see `orrin_ar_camera`.", "orrin_ar_camera"));
    EXPECT_FALSE(NamesWord("orrin_ar_camera_frame(m)", "orrin_ar_camera"));
    EXPECT_FALSE(NamesWord("xorrin_mouse", "orrin_mouse"));
    EXPECT_TRUE(NamesWord("orrin_mouse_x orrin_mouse(", "orrin_mouse"));
}

}  // namespace
}  // namespace orrin
