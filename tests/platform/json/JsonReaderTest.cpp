/*
 * Checks how a JsonReader moves members of a parsed text into typed fields, and which error line
 * it gives when it can't. The main fixture parses into its document, asks a reader for one member
 * per field of a Sample and returns the text that Finish leaves, which the tests compare along
 * with the fields. The Sample lives as long as its test, so values put there beforehand show what
 * a read leaves alone. Exact and Tolerant mode are both covered; they differ in the case of member
 * names and in how they treat incomplete vectors. A second fixture reads a whole object into one
 * map.
 */
#include "platform/json/JsonReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonDocument.h"

namespace orrin::platform {
namespace {

// One member of every kind the reader offers.
struct Sample {
    // The fields are spelled like the JSON members they are read from, capital included, because
    // Exact mode tells "Flag" from "flag".
    bool Flag = false;
    int32_t Count = 0;
    float Ratio = 0.0f;
    double Stamp = 0.0;
    std::string Name;
    // Optional, so that null and an empty string stay apart: null gives nullopt, while "" gives a
    // held empty string.
    std::optional<std::string> Label;
    Vec2 Point;
    Vec3 Position;
    std::vector<Vec2> Points;
    std::vector<Vec3> Positions;
    std::map<std::string, std::string> Texts;
};

class JsonReaderTest : public ::testing::Test {
protected:
    // Reads `text` into `sample` (which keeps what the test put there before) and returns the
    // error, empty on success.
    std::string Read(std::string_view text, JsonReadMode mode = JsonReadMode::Exact) {
        // Parse's result needs no check here: a reader on a failed document is failed from the
        // start, and Finish then returns the document's own error.
        document.Parse(text);
        JsonReader reader(document, mode);
        // The order of these calls matters once two members are wrong: Flag is asked for before
        // Count, so Flag's error is the one that is kept.
        reader.Member("Flag", sample.Flag);
        reader.Member("Count", sample.Count);
        reader.Member("Ratio", sample.Ratio);
        reader.Member("Stamp", sample.Stamp);
        reader.Member("Name", sample.Name);
        reader.Member("Label", sample.Label);
        reader.Member("Point", sample.Point);
        reader.Member("Position", sample.Position);
        reader.Member("Points", sample.Points);
        reader.Member("Positions", sample.Positions);
        reader.Member("Texts", sample.Texts);
        std::string error;
        const bool ok = reader.Finish(error);
        // Finish must return true exactly when it leaves the error empty, and ok() must still give
        // the same answer afterwards.
        EXPECT_EQ(ok, error.empty()) << error;
        EXPECT_EQ(ok, reader.ok());
        return error;
    }

    // Shared by all Read calls of a test, so the loops also read from a document whose previous
    // parse may have failed.
    JsonDocument document;
    // Not reset between Read calls. A loop that checks a field has to set it anew before each
    // Read, or a value from the previous case could pass for a result.
    Sample sample;
};

TEST_F(JsonReaderTest, ReadsEveryKindOfMember) {
    const std::string error = Read(R"({
        "Flag": true, "Count": -12, "Ratio": 0.25, "Stamp": 1712345678.125,
        "Name": "na\u00efve \"quoted\"", "Label": "",
        "Point": {"x": 1, "y": -2.5},
        "Position": {"z": 3, "y": 2, "x": 1},
        "Points": [{"x": 0.5, "y": 0.25}, null],
        "Positions": [{"x": 1, "y": 2, "z": 3}, {"x": -1, "y": -2, "z": -3}],
        "Texts": {"hello": "bonjour", "": "empty key"},
        "Unknown": {"deep": [1, 2, {"x": "ignored"}]}
    })");
    // There is no error although nobody asks for "Unknown": members without a matching call are
    // passed over, nested values included.
    ASSERT_EQ(error, "");
    EXPECT_TRUE(sample.Flag);
    EXPECT_EQ(sample.Count, -12);
    EXPECT_EQ(sample.Ratio, 0.25f);
    // The fraction .125 is a power of two and the whole number needs 34 bits, so a double holds it
    // exactly and plain equality is right. A float, with 24 bits, would have rounded it.
    EXPECT_EQ(sample.Stamp, 1712345678.125);
    EXPECT_EQ(sample.Name, "na\xc3\xafve \"quoted\"");
    EXPECT_EQ(sample.Label, std::optional<std::string>(""));
    EXPECT_EQ(sample.Point, (Vec2{1.0f, -2.5f}));
    // The text lists z, y, x. Components are found by name, so their order in the text doesn't
    // matter.
    EXPECT_EQ(sample.Position, (Vec3{1.0f, 2.0f, 3.0f}));
    // A null inside a list becomes a zero vector instead of being dropped, so the elements keep
    // their indices.
    EXPECT_EQ(sample.Points, (std::vector<Vec2>{{0.5f, 0.25f}, {0.0f, 0.0f}}));
    EXPECT_EQ(sample.Positions, (std::vector<Vec3>{{1, 2, 3}, {-1, -2, -3}}));
    EXPECT_EQ(sample.Texts,
              (std::map<std::string, std::string>{{"hello", "bonjour"}, {"", "empty key"}}));
}

TEST_F(JsonReaderTest, AbsentMembersKeepWhatTheRecordHeld) {
    sample.Flag = true;
    sample.Count = 42;
    sample.Name = "before";
    sample.Label = "label";
    sample.Positions = {{1, 2, 3}};
    sample.Texts = {{"a", "b"}};
    // "flag" differs from "Flag" only in case. Exact mode doesn't take it, so Flag keeps its true
    // instead of turning false.
    ASSERT_EQ(Read(R"({"Other": 1, "flag": false})"), "");
    EXPECT_TRUE(sample.Flag);
    EXPECT_EQ(sample.Count, 42);
    EXPECT_EQ(sample.Name, "before");
    EXPECT_EQ(sample.Label, std::optional<std::string>("label"));
    EXPECT_EQ(sample.Positions.size(), 1u);
    EXPECT_EQ(sample.Texts.size(), 1u);
}

struct NameCase {
    const char* text;
    JsonReadMode mode;
    int32_t count;  // what "Count" reads as; 0 when no member matches
};

TEST_F(JsonReaderTest, MatchesNamesByMode) {
    // Tolerant mode relaxes case and nothing else: "Counts" and "Coun" still miss. With {"count":
    // 1, "Count": 2}, Exact passes over the first member and reads 2, while Tolerant takes the
    // first and reads 1. Among exact duplicates the first one wins.
    const NameCase cases[] = {
        {R"({"Count": 1})", JsonReadMode::Exact, 1},
        {R"({"count": 1})", JsonReadMode::Exact, 0},
        {R"({"COUNT": 1})", JsonReadMode::Exact, 0},
        {R"({"Count ": 1})", JsonReadMode::Exact, 0},
        {R"({"\u0043ount": 1})", JsonReadMode::Exact, 1},  // escapes are resolved first
        {R"({"Count": 1, "Count": 2})", JsonReadMode::Exact, 1},
        {R"({"count": 1, "Count": 2})", JsonReadMode::Exact, 2},
        {R"({"Count": 1})", JsonReadMode::Tolerant, 1},
        {R"({"count": 1})", JsonReadMode::Tolerant, 1},
        {R"({"cOUNT": 1})", JsonReadMode::Tolerant, 1},
        {R"({"Counts": 1})", JsonReadMode::Tolerant, 0},
        {R"({"Coun": 1})", JsonReadMode::Tolerant, 0},
        // The first match in document order wins, even over a later exact one.
        {R"({"count": 1, "Count": 2})", JsonReadMode::Tolerant, 1},
        {R"({"Count": 1, "count": 2})", JsonReadMode::Tolerant, 1},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.text);
        // A miss leaves the field as it was, so without this reset the 1 read by the first case
        // would look like a match in the second.
        sample.Count = 0;
        EXPECT_EQ(Read(c.text, c.mode), "");
        EXPECT_EQ(sample.Count, c.count);
    }
}

TEST_F(JsonReaderTest, KnowsWhichMembersNoOneAskedFor) {
    struct Case {
        const char* text;
        JsonReadMode mode;
        // The names expected from ForEachUnaskedMember, in document order and spelled as in the
        // text. Which ones these are depends on the mode: "count" is unasked in Exact mode, but in
        // Tolerant mode the call for "Count" covers it.
        std::vector<std::string> unasked;
    };
    const Case cases[] = {
        {R"({"Count":1,"Name":"a"})", JsonReadMode::Exact, {}},
        {R"({"count":1,"Extra":2,"Name":"a"})", JsonReadMode::Exact, {"count", "Extra"}},
        {R"({"count":1,"Extra":2})", JsonReadMode::Tolerant, {"Extra"}},
        // A reader that failed on a member still knows the names of the text.
        {R"({"Count":"one","Other":0})", JsonReadMode::Exact, {"Other"}},
        {"[1]", JsonReadMode::Exact, {}},
        {"not json", JsonReadMode::Exact, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Parses and reads by hand, because Read asks for all eleven fields and keeps its reader
        // to itself, whereas this test needs the reader afterwards.
        document.Parse(c.text);
        JsonReader reader(document, c.mode);
        reader.Member("Count", sample.Count);
        reader.Member("Name", sample.Name);
        std::vector<std::string> unasked;
        // The key arrives as a view, so it is copied into a string of its own for the comparison
        // after the walk.
        reader.ForEachUnaskedMember([&](std::string_view key) { unasked.emplace_back(key); });
        EXPECT_EQ(unasked, c.unasked);
        // Names are recorded in call order even when nothing can be read: "Name" is listed after
        // "Count" has failed, for an array root and for a text that didn't parse. The size is
        // asserted first, since the lines below index into the list.
        ASSERT_EQ(reader.askedNames().size(), 2u);
        EXPECT_EQ(reader.askedNames()[0], "Count");
        EXPECT_EQ(reader.askedNames()[1], "Name");
    }
}

// A text and the whole error line it must give. Both fixtures use it.
struct ErrorCase {
    const char* text;
    const char* error;
};

TEST_F(JsonReaderTest, AWrongTypeFailsTheReadAndNamesTheMember) {
    // The path in a message runs from the outside in. In member "Positions"[1]."y", the [1] is the
    // second list element, counted from zero, and "y" is the component inside it. Keys of a string
    // map are appended in the same way, as in "Texts"."c".
    const ErrorCase cases[] = {
        {R"({"Flag": "true"})", R"(member "Flag": expected a bool, found a string)"},
        {R"({"Flag": 1})", R"(member "Flag": expected a bool, found a number)"},
        {R"({"Flag": null})", R"(member "Flag": expected a bool, found null)"},
        {R"({"Count": "3"})", R"(member "Count": expected a whole number, found a string)"},
        {R"({"Count": true})", R"(member "Count": expected a whole number, found a bool)"},
        {R"({"Count": null})", R"(member "Count": expected a whole number, found null)"},
        {R"({"Ratio": "0.5"})", R"(member "Ratio": expected a number, found a string)"},
        {R"({"Ratio": null})", R"(member "Ratio": expected a number, found null)"},
        {R"({"Stamp": [1]})", R"(member "Stamp": expected a number, found an array)"},
        {R"({"Name": 5})", R"(member "Name": expected a string, found a number)"},
        {R"({"Name": {}})", R"(member "Name": expected a string, found an object)"},
        {R"({"Label": false})", R"(member "Label": expected a string, found a bool)"},
        {R"({"Point": 5})",
         R"(member "Point": expected an object with "x" and "y", found a number)"},
        {R"({"Position": [1, 2, 3]})",
         R"(member "Position": expected an object with "x", "y" and "z", found an array)"},
        {R"({"Position": {"x": "1"}})",
         R"(member "Position"."x": expected a number, found a string)"},
        {R"({"Position": {"x": 1, "y": null}})",
         R"(member "Position"."y": expected a number, found null)"},
        {R"({"Positions": {}})", R"(member "Positions": expected a list, found an object)"},
        {R"({"Positions": "[]"})", R"(member "Positions": expected a list, found a string)"},
        {R"({"Positions": [{"x": 1, "y": 2, "z": 3}, 5]})",
         R"(member "Positions"[1]: expected an object with "x", "y" and "z", found a number)"},
        {R"({"Positions": [{"x": 1, "y": 2, "z": 3}, {"y": "a"}]})",
         R"(member "Positions"[1]."y": expected a number, found a string)"},
        {R"({"Positions": [[1, 2, 3]]})",
         R"(member "Positions"[0]: expected an object with "x", "y" and "z", found an array)"},
        {R"({"Points": [true]})",
         R"(member "Points"[0]: expected an object with "x" and "y", found a bool)"},
        {R"({"Texts": []})", R"(member "Texts": expected an object of strings, found an array)"},
        {R"({"Texts": {"a": "b", "c": 1}})",
         R"(member "Texts"."c": expected a string, found a number)"},
        {R"({"Texts": {"a": null}})", R"(member "Texts"."a": expected a string, found null)"},
    };
    // Both modes must give identical lines, which also settles a precedence: {"y": "a"} lacks x as
    // well, yet Tolerant mode reports the wrong type of y and not the missing x.
    for (const JsonReadMode mode : {JsonReadMode::Exact, JsonReadMode::Tolerant}) {
        for (const ErrorCase& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(Read(c.text, mode), c.error);
        }
    }
}

TEST_F(JsonReaderTest, TheFirstErrorIsKeptAndLaterMembersAreNotRead) {
    EXPECT_EQ(Read(R"({"Flag": "x", "Count": "y", "Name": "read?"})"),
              R"(member "Flag": expected a bool, found a string)");
    // Name holds a proper string in the text but stays empty: after the first failure, later
    // Member calls leave their targets untouched.
    EXPECT_EQ(sample.Name, "");
}

struct IntCase {
    // Kept as text and pasted into the JSON without quotes, so that the spelling reaches the
    // reader. As C++ numbers, 7 and 7.0 could not be told apart in one field.
    const char* number;
    std::optional<int32_t> value;  // none: unreadable
};

TEST_F(JsonReaderTest, WholeNumbersMustBeIntegralAndFitIn32Bits) {
    // The value counts, not the spelling: 1e3 is whole and gives 1000, while 1e-3 is 0.001 and is
    // refused. 1e10 is whole but too large. Both ends of the range are tested from inside and
    // outside, so 2147483647 passes and 2147483648 doesn't.
    const IntCase cases[] = {
        {"0", 0},
        {"-0", 0},
        {"7", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"7.0", 7},
        {"1e3", 1000},
        {"-2.147483648e9", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"18446744073709551615", std::nullopt},
        {"1.5", std::nullopt},
        {"-0.5", std::nullopt},
        {"1e10", std::nullopt},
        {"1e-3", std::nullopt},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.number);
        // No case expects -1, so it proves two things: that a good number was stored, and that a
        // refused one left the field alone.
        sample.Count = -1;
        const std::string error = Read(std::string(R"({"Count":)") + c.number + "}");
        if (c.value) {
            EXPECT_EQ(error, "");
            EXPECT_EQ(sample.Count, *c.value);
        } else {
            // Numbers with a fraction and numbers out of range share this branch, so only the
            // member's name is looked for, not the wording of the reason.
            EXPECT_NE(error.find("member \"Count\""), std::string::npos) << error;
            EXPECT_EQ(sample.Count, -1);
        }
    }
}

TEST_F(JsonReaderTest, FloatsTakeAnyNumberInTheirRange) {
    ASSERT_EQ(Read(R"({"Ratio": 3, "Stamp": 9007199254740993})"), "");
    EXPECT_EQ(sample.Ratio, 3.0f);
    // 9007199254740993 is 2^53 + 1, which no double can hold. It is rounded to the neighbour 2^53
    // instead of being refused, unlike an int32 that doesn't fit.
    EXPECT_EQ(sample.Stamp, 9007199254740992.0);
    ASSERT_EQ(Read(R"({"Ratio": -1.5e-7, "Stamp": 1e300})"), "");
    EXPECT_EQ(sample.Ratio, -1.5e-7f);
    EXPECT_EQ(sample.Stamp, 1e300);
    // Just inside the range, as the largest float is about 3.4028e38. The 1e39 below lies outside.
    ASSERT_EQ(Read(R"({"Ratio": 3.4e38})"), "");
    EXPECT_EQ(sample.Ratio, 3.4e38f);

    // Past the float range the value would turn into infinity, a position nobody can draw.
    EXPECT_EQ(Read(R"({"Ratio": 1e39})"),
              R"(member "Ratio": the number is outside the float range)");
    // Vector components are floats too and go through the same range check, with the component
    // named in the path.
    EXPECT_EQ(Read(R"({"Position": {"x": 0, "y": -1e300, "z": 0}})"),
              R"(member "Position"."y": the number is outside the float range)");
}

TEST_F(JsonReaderTest, NullEmptiesContainersAndOptionalsAndLeavesStringsAlone) {
    for (const JsonReadMode mode : {JsonReadMode::Exact, JsonReadMode::Tolerant}) {
        // Every field gets a value in each round, since the reads of the first round have emptied
        // most of them and the second would then prove nothing.
        sample.Name = "kept";
        sample.Label = "label";
        sample.Point = {1, 1};
        sample.Position = {1, 2, 3};
        sample.Points = {{1, 1}};
        sample.Positions = {{1, 2, 3}};
        sample.Texts = {{"a", "b"}};
        ASSERT_EQ(Read(R"({"Name": null, "Label": null, "Point": null, "Position": null,
                          "Points": null, "Positions": null, "Texts": null})",
                       mode),
                  "");
        // A plain string has no null state, so null counts as "no change" and raises no error. For
        // bools and numbers null is a wrong type instead.
        EXPECT_EQ(sample.Name, "kept");
        EXPECT_EQ(sample.Label, std::nullopt);
        EXPECT_EQ(sample.Point, Vec2::zero());
        EXPECT_EQ(sample.Position, Vec3::zero());
        EXPECT_TRUE(sample.Points.empty());
        EXPECT_TRUE(sample.Positions.empty());
        EXPECT_TRUE(sample.Texts.empty());
    }
}

struct VectorCase {
    // Only the vector's own object. The test puts it into the text twice, once as a member and
    // once as a list element.
    const char* position;
    Vec3 value;
};

TEST_F(JsonReaderTest, ExactVectorsReadMissingComponentsAsZero) {
    // The first of two equal components wins, so {"x": 1, "x": 9} gives 1, and unknown components
    // such as "w" are ignored.
    const VectorCase cases[] = {
        {R"({"x": 1})", {1, 0, 0}},
        {R"({"y": 2})", {0, 2, 0}},
        {R"({})", {0, 0, 0}},
        {R"({"z": 3, "x": 1, "y": 2})", {1, 2, 3}},
        {R"({"x": 1, "y": 2, "z": 3, "w": 4, "xx": 5})", {1, 2, 3}},
        {R"({"x": 1, "x": 9})", {1, 0, 0}},
        {R"({"X": 1, "Y": 2, "Z": 3})", {0, 0, 0}},  // component names are exact in both modes
    };
    for (const VectorCase& c : cases) {
        SCOPED_TRACE(c.position);
        // The sevens show that missing components are set to zero and not left as they were: {"x":
        // 1} must give {1, 0, 0}, not {1, 7, 7}.
        sample.Position = {7, 7, 7};
        sample.Positions.clear();
        const std::string text = std::string(R"({"Position": )") + c.position +
                                 R"(, "Positions": [)" + c.position + "]}";
        ASSERT_EQ(Read(text), "");
        EXPECT_EQ(sample.Position, c.value);
        // The list must hold exactly one element, equal to the lone vector, so both places follow
        // the same rules.
        EXPECT_EQ(sample.Positions, std::vector<Vec3>{c.value});
    }
    ASSERT_EQ(Read(R"({"Point": {"y": 4}})"), "");
    EXPECT_EQ(sample.Point, (Vec2{0, 4}));
}

TEST_F(JsonReaderTest, TolerantVectorsAreNullOrComplete) {
    // The message names the first missing component in the order x, y, z, so {} reports "x" though
    // all three are absent. Tolerance for case ends at member names: a vector with "X" still lacks
    // "x".
    const ErrorCase cases[] = {
        {R"({"Position": {"x": 1, "y": 2}})", R"(member "Position": the vector lacks "z")"},
        {R"({"Position": {}})", R"(member "Position": the vector lacks "x")"},
        {R"({"Position": {"X": 1, "y": 2, "z": 3}})", R"(member "Position": the vector lacks "x")"},
        {R"({"Positions": [{"x": 1, "y": 2, "z": 3}, {"y": 2, "z": 3}]})",
         R"(member "Positions"[1]: the vector lacks "x")"},
        {R"({"Point": {"x": 1}})", R"(member "Point": the vector lacks "y")"},
        {R"({"Points": [{"y": 1}]})", R"(member "Points"[0]: the vector lacks "x")"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Read(c.text, JsonReadMode::Tolerant), c.error);
    }

    sample.Position = {7, 7, 7};
    // Null remains the way to write a zero vector in this mode, both for a member and inside a
    // list. The lower-case member names match here, and the extra "w" does no harm to a complete
    // vector.
    ASSERT_EQ(Read(R"({"position": null, "positions": [null, {"z": 3, "y": 2, "x": 1, "w": 0}]})",
                   JsonReadMode::Tolerant),
              "");
    EXPECT_EQ(sample.Position, Vec3::zero());
    EXPECT_EQ(sample.Positions, (std::vector<Vec3>{{0, 0, 0}, {1, 2, 3}}));
}

TEST_F(JsonReaderTest, TheRootMustBeAnObject) {
    // All of these are valid JSON, so Parse succeeds and the refusal comes from the reader.
    // [{"Flag": true}] shows that it doesn't look inside an array for an object.
    const ErrorCase cases[] = {
        {"[]", "the text is an array, not a JSON object"},
        {R"([{"Flag": true}])", "the text is an array, not a JSON object"},
        {R"("Flag")", "the text is a string, not a JSON object"},
        {"5", "the text is a number, not a JSON object"},
        {"-1.5", "the text is a number, not a JSON object"},
        {"true", "the text is a bool, not a JSON object"},
        {"null", "the text is null, not a JSON object"},
    };
    for (const JsonReadMode mode : {JsonReadMode::Exact, JsonReadMode::Tolerant}) {
        for (const ErrorCase& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(Read(c.text, mode), c.error);
        }
    }
}

TEST_F(JsonReaderTest, AFailedParseReadsAsItsError) {
    // The parse error has to survive the eleven Member calls that Read makes after the failed
    // Parse; none of them may put its own message in its place.
    EXPECT_EQ(Read(R"({"Flag": tru})"), "the text is not JSON");
    EXPECT_EQ(Read("{\"Name\":\"\xfe\"}"), "the text is not valid UTF-8");
    EXPECT_EQ(Read(std::string(10000, '[') + std::string(10000, ']')),
              "the text nests arrays and objects deeper than 64 levels");
}

TEST_F(JsonReaderTest, ReadsAnObjectInsideTheDocument) {
    ASSERT_TRUE(document.Parse(R"({"inner": {"Count": 5}, "list": [1]})"));
    simdjson::dom::element inner;
    ASSERT_EQ(document.root()["inner"].get(inner), simdjson::SUCCESS);
    // Built on an element instead of the document, the reader treats that element as its root, so
    // "Count" is found although it lies one level down in the text.
    JsonReader reader(inner, JsonReadMode::Exact);
    reader.Member("Count", sample.Count);
    EXPECT_TRUE(reader.ok());
    EXPECT_EQ(sample.Count, 5);

    simdjson::dom::element list;
    ASSERT_EQ(document.root()["list"].get(list), simdjson::SUCCESS);
    // The root rule holds for an inner element too, and the message speaks of "the text" even
    // though only part of it is an array.
    JsonReader notAnObject(list, JsonReadMode::Exact);
    notAnObject.Member("Count", sample.Count);
    EXPECT_EQ(notAnObject.error(), "the text is an array, not a JSON object");
}

// AllMembers takes the root object itself as a map of strings. Error paths therefore start at the
// root's own keys, as in member "b", where a map read as a member gives "Texts"."c".
class JsonReaderAllMembersTest : public ::testing::Test {
protected:
    std::string ReadAll(std::string_view text) {
        document.Parse(text);
        JsonReader reader(document, JsonReadMode::Tolerant);
        reader.AllMembers(map);
        std::string error;
        // The returned bool can be dropped, since an empty error says the same.
        reader.Finish(error);
        return error;
    }

    JsonDocument document;
    // Starts with an entry that occurs in none of the texts, so a read that added to the map
    // instead of replacing it would be noticed.
    std::map<std::string, std::string> map{{"stale", "entry"}};
};

TEST_F(JsonReaderAllMembersTest, TakesEveryKeyExactlyAsWritten) {
    // The reader is Tolerant, yet "ar_title" and "AR_TITLE" stay two entries: the mode concerns
    // names that are asked for, not keys that are collected. Of the repeated "ar_title" the first
    // value is kept.
    ASSERT_EQ(ReadAll(R"({"ar_title": "Title", "AR_TITLE": "Other", "": "", "d\u00e9j\u00e0": "x",
                          "ar_title": "second of a duplicate", "with {0}": "a {0} b"})"),
              "");
    EXPECT_EQ(map, (std::map<std::string, std::string>{{"ar_title", "Title"},
                                                       {"AR_TITLE", "Other"},
                                                       {"", ""},
                                                       {"d\xc3\xa9j\xc3\xa0", "x"},
                                                       {"with {0}", "a {0} b"}}));
    // An object without members empties the map. That differs from an absent member, which keeps
    // what the record held.
    ASSERT_EQ(ReadAll("{}"), "");
    EXPECT_TRUE(map.empty());
}

TEST_F(JsonReaderAllMembersTest, ANonStringValueMakesTheMapUnreadable) {
    // One bad value fails the whole read, even after good ones, as "b" does here. Null is no
    // exception, and strings nested in an object or array don't count.
    const ErrorCase cases[] = {
        {R"({"a": "x", "b": 1})", R"(member "b": expected a string, found a number)"},
        {R"({"a": null})", R"(member "a": expected a string, found null)"},
        {R"({"a": {"nested": "x"}})", R"(member "a": expected a string, found an object)"},
        {R"({"a": ["x"]})", R"(member "a": expected a string, found an array)"},
        // A host's key reaches the error line escaped, so the line stays one line.
        {R"({"two\nlines\"": true})",
         R"(member "two\u000alines\"": expected a string, found a bool)"},
        {R"(["a", "b"])", "the text is an array, not a JSON object"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadAll(c.text), c.error);
    }
}

TEST_F(JsonReaderAllMembersTest, LongKeysAreCutInTheErrorLineOnACharacterBoundary) {
    // 47 ASCII bytes, then a two-byte character straddling the cut.
    const std::string key = std::string(47, 'k') + "\xc3\xa9" + std::string(1000, 'k');
    const std::string error = ReadAll("{\"" + key + "\": 0}");
    EXPECT_EQ(error,
              "member \"" + std::string(47, 'k') + "...\": expected a string, found a number");
}

}  // namespace
}  // namespace orrin::platform
