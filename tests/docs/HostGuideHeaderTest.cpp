// The guide against the header it describes: it names the header's versions at the top and
// every call the header declares, so a new call or a version step cannot leave it behind.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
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

// The functions the header exports, in the order it declares them.
std::vector<std::string> ExportedCalls(const std::string& header) {
    static const std::regex kDeclaration(R"(\nORRIN_API [^;(]*\b(orrin_\w+)\()");
    std::vector<std::string> calls;
    for (std::sregex_iterator it(header.begin(), header.end(), kDeclaration), end; it != end;
         ++it) {
        calls.push_back((*it)[1].str());
    }
    return calls;
}

// `word` as a whole name, not as the start of a longer one (orrin_ar_camera in
// orrin_ar_camera_frame).
bool NamesWord(const std::string& text, const std::string& word) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const size_t after = at + word.size();
        const bool startsHere =
            at == 0 ||
            !(std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_');
        const bool endsHere =
            after == text.size() ||
            !(std::isalnum(static_cast<unsigned char>(text[after])) || text[after] == '_');
        if (startsHere && endsHere) {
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
