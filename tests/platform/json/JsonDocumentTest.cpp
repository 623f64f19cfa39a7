/*
 * Checks which texts a JsonDocument accepts, which reason it leaves for those it refuses, and that
 * one document can take one text after another. Each test makes its own document and calls Parse
 * before it looks at ok(), error() or root(), since these describe the latest Parse. Depth and
 * size limits are tested with generated texts, under a bound of two seconds where the refusal has
 * to come early. Values are fetched through simdjson with error codes, not exceptions.
 */
#include "platform/json/JsonDocument.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>

namespace orrin::platform {
namespace {

// The brackets always balance, so depth alone decides the outcome: Nested(2) is "[[]]". Nested(0)
// is an empty text, which Parse refuses for another reason.
std::string Nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonDocumentTest, ParsesAndExposesTheRoot) {
    JsonDocument document;
    ASSERT_TRUE(document.Parse(R"({"a":[1,2,3]})"));
    EXPECT_TRUE(document.ok());
    EXPECT_TRUE(document.error().empty());
    EXPECT_TRUE(document.root().is_object());
}

struct BadText {
    const char* name;
    // A std::string carries its length, which the NUL case needs: its 8 bytes are the seven of
    // {"a":1} plus the NUL.
    std::string text;
    // A fragment that must occur somewhere in error(); the words around it are free to change.
    const char* why;
};

TEST(JsonDocumentTest, RefusesWhatIsNotJsonWithAReason) {
    const BadText cases[] = {
        {"empty", "", "empty"},
        {"white space only", "   ", "empty"},
        {"plain words", "hello", "not JSON"},
        {"unclosed object", R"({"a":1)", "not JSON"},
        {"trailing comma", R"({"a":1,})", "not JSON"},
        {"two roots", R"({} {})", "not JSON"},
        {"unclosed string", R"({"a":"b)", "not closed"},
        {"single quotes", R"({'a':1})", "not JSON"},
        {"raw control character in a string", std::string("{\"a\":\"x\ny\"}"), "not JSON"},
        {"invalid UTF-8 lead byte", "{\"a\":\"\xff\"}", "UTF-8"},
        {"truncated UTF-8 sequence", "{\"a\":\"\xc3\"}", "UTF-8"},
        {"overlong UTF-8 encoding", "{\"a\":\"\xc0\xaf\"}", "UTF-8"},
        {"UTF-16 surrogate in UTF-8", "{\"a\":\"\xed\xa0\x80\"}", "UTF-8"},
        {"NUL byte inside", std::string("{\"a\":1}\0", 8), "not JSON"},
        {"number out of range", R"({"a":1e400})", "number"},
        {"65 nested arrays", Nested(65), "deeper than 64"},
        {"10,000 nested arrays", Nested(10000), "deeper than 64"},
    };
    // One document serves all the cases, so each refusal also has to replace the reason left by
    // the one before.
    JsonDocument document;
    for (const BadText& bad : cases) {
        SCOPED_TRACE(bad.name);
        EXPECT_FALSE(document.Parse(bad.text));
        EXPECT_FALSE(document.ok());
        EXPECT_NE(document.error().find(bad.why), std::string::npos) << document.error();
    }
}

TEST(JsonDocumentTest, AcceptsNestingUpToTheLimit) {
    JsonDocument document;
    // The limit is inclusive: kMaxDepth levels pass, while the table of refusals starts one level
    // past it, at 65.
    EXPECT_TRUE(document.Parse(Nested(JsonDocument::kMaxDepth))) << document.error();
}

TEST(JsonDocumentTest, DeepNestingFailsFast) {
    // A million levels would blow the stack of a recursive parser; this one only counts.
    const std::string deep = Nested(1'000'000);
    JsonDocument document;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(document.Parse(deep));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(JsonDocumentTest, TextsPastTheSizeLimitAreRefusedAndTheDocumentStaysUsable) {
    // A 10 MB translation map: well-formed, but more than a host message may be.
    std::string huge = "{";
    // The size is tested before each append, so the text ends a little above 10 MiB. The running
    // number keeps the keys distinct.
    for (int i = 0; huge.size() < 10 * 1024 * 1024; ++i) {
        huge += "\"key_" + std::to_string(i) + "\":\"" + std::string(100, 'x') + "\",";
    }
    // Overwrites the last comma with the closing brace. A comma left there would make the text
    // malformed, and size would no longer be its only flaw.
    huge.back() = '}';
    JsonDocument document;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(document.Parse(huge));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_NE(document.error().find("bytes long"), std::string::npos) << document.error();

    EXPECT_TRUE(document.Parse(R"({"a":1})"));
}

TEST(JsonDocumentTest, ReparsingReplacesTheEarlierTextAndRecoversFromFailures) {
    JsonDocument document;
    ASSERT_TRUE(document.Parse(R"({"a":"first"})"));
    // A failure between two good texts: the next Parse has to drop both its error and the earlier
    // "first".
    EXPECT_FALSE(document.Parse("{"));
    ASSERT_TRUE(document.Parse(R"({"a":"second"})"));
    std::string_view value;
    ASSERT_EQ(document.root()["a"].get(value), simdjson::SUCCESS);
    EXPECT_EQ(value, "second");
}

TEST(JsonDocumentTest, GrowsForLargeTextsAndStillReadsSmallOnesAfterwards) {
    std::string large = "[";
    for (int i = 0; i < 50'000; ++i) {
        // Each element takes 25 bytes, so 50,000 of them give about 1.25 MB.
        large += "{\"x\":0.5,\"y\":0.25,\"z\":1},";
    }
    large.back() = ']';
    // Guards the premise. Should kRetainedBytes grow past this text, the test stops here instead
    // of passing without having outgrown the retained size.
    ASSERT_GT(large.size(), JsonDocument::kRetainedBytes);

    JsonDocument document;
    ASSERT_TRUE(document.Parse(large)) << document.error();
    simdjson::dom::array items;
    ASSERT_EQ(document.root().get_array().get(items), simdjson::SUCCESS);
    EXPECT_EQ(items.size(), 50'000u);
    ASSERT_TRUE(document.Parse(R"({"a":true})")) << document.error();
    EXPECT_TRUE(document.root().is_object());
    // The depth limit survives the parser being cut back to its usual size.
    EXPECT_FALSE(document.Parse(Nested(65)));
}

TEST(JsonDocumentTest, TheTextIsCopiedSoTheCallersBufferMayGo) {
    JsonDocument document;
    {
        std::string text = R"({"a":"kept"})";
        ASSERT_TRUE(document.Parse(text));
        // Overwrites the caller's buffer at its old length before the block frees it, so anything
        // still read from there would come out as '#'.
        text.assign(text.size(), '#');
    }
    std::string_view value;
    ASSERT_EQ(document.root()["a"].get(value), simdjson::SUCCESS);
    EXPECT_EQ(value, "kept");
}

}  // namespace
}  // namespace orrin::platform
