/*
 * Checks the text that a JsonWriter and its number formatting produce. FormatFloat and
 * FormatDouble are tested on their own first, with tables of hard values and with sweeps over bit
 * patterns whose text must read back to the same bits. The writer tests then issue Begin, Key,
 * value and End calls in document order, a key before each value inside an object, and compare
 * str() with the expected JSON. Reuse of one writer through Clear and Take follows, and calls in a
 * forbidden order come last, as death tests on the writer's assertions.
 */
#include "platform/json/JsonWriter.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace orrin::platform {
namespace {

// FormatFloat fills the caller's buffer, and its result bounds the string built here, so no
// terminating NUL is needed.
std::string FloatText(float value) {
    char buffer[kNumberBufferSize];
    return std::string(buffer, FormatFloat(buffer, value));
}

std::string DoubleText(double value) {
    char buffer[kNumberBufferSize];
    return std::string(buffer, FormatDouble(buffer, value));
}

// 17 significant digits tell any two doubles apart, so neighbours made with nextafter get
// different trace lines. A float widens to double without loss.
std::string Trace(double value) {
    // The longest finite text has 24 characters, as in -1.7976931348623157e+308, so snprintf never
    // has to cut it.
    char text[40];
    std::snprintf(text, sizeof(text), "%.17g", value);
    return text;
}

struct FloatCase {
    float value;
    const char* text;
};

TEST(JsonFormatFloatTest, HardCases) {
    // The form depends on the precision tried, not on the digits left over. 1e7f reads back with
    // precision 7, so exponent 7 is past the fixed window and gives 1E+07, though one digit
    // remains. 16777216 needs precision 9, which moves the window's end, so the same exponent
    // stays fixed.
    const FloatCase cases[] = {
        // Exponent form below 1e-4 and from 1e7 up, at least two exponent digits.
        {1e-5f, "1E-05"},
        {-1e-5f, "-1E-05"},
        {1e7f, "1E+07"},
        {1e8f, "1E+08"},
        {1e38f, "1E+38"},
        // Extremes: the 7-digit text of the largest and the smallest normal float lands on a
        // neighbour, so they need 9 digits.
        {FLT_MAX, "3.40282347E+38"},
        {-FLT_MAX, "-3.40282347E+38"},
        {FLT_MIN, "1.17549435E-38"},
        // Every text near the smallest subnormal reads back to it, so 7 digits are enough.
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        // Fixed form right at the edges of the exponent window.
        {1e-4f, "0.0001"},
        {std::nextafter(1e-4f, 0.0f), "9.999999E-05"},
        {std::nextafter(1e-4f, 1.0f), "0.000100000005"},
        {9999999.0f, "9999999.0"},
        {1e6f, "1000000.0"},
        {123456.7f, "123456.7"},
        // 7 digits would give 1.677722E+07, which is a different float; with 9 digits the
        // exponent 7 is inside the window, so the form is fixed.
        {16777216.0f, "16777216.0"},
        {-16777216.0f, "-16777216.0"},
        {33554432.0f, "33554432.0"},
        {123456792.0f, "123456792.0"},
        {8388609.0f, "8388609.0"},
        // With 9 digits, exponent 9 is the first one written in exponent form.
        {std::nextafter(1e9f, 2e9f), "1.00000006E+09"},
        {1234567936.0f, "1.234568E+09"},
        // 9-digit mantissas lose their trailing zeros too.
        {std::nextafter(1e10f, 2e10f), "1.0000001E+10"},
        {std::nextafter(1e-5f, 1.0f), "1.00000007E-05"},
        // Values whose 7-digit text does not read back.
        {std::nextafter(1.0f, 2.0f), "1.00000012"},
        {3.14159274f, "3.14159274"},
        // Short decimals stay short; whole numbers keep a fraction.
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {100.5f, "100.5"},
        {-1.5f, "-1.5"},
        {2.0f, "2.0"},
        {1.0f, "1.0"},
        {-1.0f, "-1.0"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        // Non-finite values are bare words here; the writer quotes them.
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(Trace(c.value));
        // Text is compared, not value: 0.0 == -0.0 would hide a lost sign, and NaN doesn't even
        // equal itself.
        EXPECT_EQ(FloatText(c.value), c.text);
    }
}

// Cross-checks the layout against the C library's own %G over floats from every binade, subnormals
// included: 7 digits, 9 if those don't read back, ".0" on bare integers. The process never sets a
// locale, so %G uses a point here.
TEST(JsonFormatFloatTest, AgreesWithPrintfAcrossAllExponents) {
    // The counter needs 64 bits, because a 32-bit one could never exceed 0xFFFFFFFF and the loop
    // would not end. The step gives about 262,000 patterns, some 511 for each binade of 2^23
    // floats, and being odd it varies the low bits as well.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 16411) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        // Infinities and NaNs have no digits to compare, and NaN would fail the read-back test
        // below. The table of hard cases covers them.
        if (!std::isfinite(value)) {
            continue;
        }
        char expected[40];
        std::snprintf(expected, sizeof(expected), "%.7G", static_cast<double>(value));
        // Reading the short text back decides the precision. No third attempt is needed, as 9
        // significant digits identify every float.
        if (std::strtof(expected, nullptr) != value) {
            std::snprintf(expected, sizeof(expected), "%.9G", static_cast<double>(value));
        }
        std::string reference = expected;
        // "2" becomes "2.0", while "1E+07" already shows that it is no integer and stays as it is.
        if (reference.find_first_of(".E") == std::string::npos) {
            reference += ".0";
        }
        const std::string actual = FloatText(value);
        ASSERT_EQ(actual, reference) << "bits 0x" << std::hex << bits;

        float readBack = 0.0f;
        const auto parsed = std::from_chars(actual.data(), actual.data() + actual.size(), readBack);
        // from_chars stops at the first character it can't use, so ending exactly at the end
        // proves that the whole text is one number.
        ASSERT_EQ(parsed.ptr, actual.data() + actual.size()) << actual;
        // Compares bits, so a -0.0 that came back as 0.0 would be caught.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(readBack), bits) << actual;
    }
}

struct DoubleCase {
    double value;
    const char* text;
};

TEST(JsonFormatDoubleTest, HardCases) {
    // 1e15 and 9007199254740992 both have exponent 15, but the first needs one digit and takes
    // exponent form, while the second needs 16 and stays fixed. 1234567890123456.7 is stored as
    // ...456.75, the nearest double; .7 and .8 both read back to it, and the formatter writes .8.
    const DoubleCase cases[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {100.5, "100.5"},
        {1.0, "1.0"},
        {-2.0, "-2.0"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {0.0001, "0.0001"},
        {1e-5, "1E-05"},
        {1e14, "100000000000000.0"},
        {1e15, "1E+15"},
        {1e16, "1E+16"},
        // More than 15 digits widen the fixed window to exponent 16.
        {9007199254740992.0, "9007199254740992.0"},
        {1234567890123456.7, "1234567890123456.8"},
        {1.2345678901234568e17, "1.2345678901234568E+17"},
        {1e-300, "1E-300"},
        {1e300, "1E+300"},
        {DBL_MAX, "1.7976931348623157E+308"},
        {DBL_MIN, "2.2250738585072014E-308"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const DoubleCase& c : cases) {
        SCOPED_TRACE(Trace(c.value));
        EXPECT_EQ(DoubleText(c.value), c.text);
    }
}

TEST(JsonFormatDoubleTest, ReadsBackAcrossAllExponents) {
    // These are the top 16 bits of a double: sign, 11 exponent bits and 4 mantissa bits. Each
    // exponent spans 16 values, so a step of 7 hits every one at least twice, with both signs.
    for (std::uint64_t high = 0; high < (1u << 16); high += 7) {
        // The product fills the lower 48 bits with a varying pattern. The mask keeps it from
        // running over into the exponent, which would upset the even sweep.
        const std::uint64_t bits = (high << 48) | ((0x0123456789ABull * high) & 0xFFFFFFFFFFFFull);
        const double value = std::bit_cast<double>(bits);
        if (!std::isfinite(value)) {
            continue;
        }
        const std::string actual = DoubleText(value);
        // A text with neither a point nor an exponent would look like an integer to a reader.
        ASSERT_NE(actual.find_first_of(".E"), std::string::npos) << actual;
        double readBack = 0.0;
        const auto parsed = std::from_chars(actual.data(), actual.data() + actual.size(), readBack);
        ASSERT_EQ(parsed.ptr, actual.data() + actual.size()) << actual;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(readBack), bits) << actual;
    }
}

struct DocumentCase {
    const char* name;
    // Gets a fresh writer and has to close everything it opens, since the test expects
    // IsComplete() afterwards.
    std::function<void(JsonWriter&)> write;
    std::string_view json;
};

TEST(JsonWriterTest, WritesDocuments) {
    // Has to outlive the table, whose lambdas capture it by reference and run only in the loop at
    // the end.
    const std::string owner = "Ana";
    const DocumentCase cases[] = {
        {"empty object",
         [](JsonWriter& w) {
             w.BeginObject();
             w.EndObject();
         },
         "{}"},
        {"empty array",
         [](JsonWriter& w) {
             w.BeginArray();
             w.EndArray();
         },
         "[]"},
        {"bare scalar", [](JsonWriter& w) { w.Int(-7); }, "-7"},
        {"nested empties",
         [](JsonWriter& w) {
             // Each level needs its own comma state: once an inner array has closed, the outer one
             // must still know that it already holds an element, or "[]{}" would come out instead
             // of "[],{}".
             w.BeginArray();
             w.BeginArray();
             w.EndArray();
             w.BeginObject();
             w.EndObject();
             w.BeginArray();
             w.BeginArray();
             w.EndArray();
             w.EndArray();
             w.EndArray();
         },
         "[[],{},[[]]]"},
        {"array of objects",
         [](JsonWriter& w) {
             w.BeginArray();
             for (int i = 0; i < 3; ++i) {
                 w.BeginObject();
                 w.Member("id", i);
                 // The comparison yields a bool, which has to be written as true or false and not
                 // as the integer 0 or 1.
                 w.Member("open", i == 1);
                 w.EndObject();
             }
             w.EndArray();
         },
         R"([{"id":0,"open":false},{"id":1,"open":true},{"id":2,"open":false}])"},
        {"non-finite numbers become strings",
         [](JsonWriter& w) {
             w.BeginArray();
             // JSON has no number for these values, so quotes keep the document valid, and
             // negative infinity keeps its sign inside them.
             w.Float(std::numeric_limits<float>::quiet_NaN());
             w.Float(std::numeric_limits<float>::infinity());
             w.Float(-std::numeric_limits<float>::infinity());
             w.Double(std::numeric_limits<double>::quiet_NaN());
             w.Double(-std::numeric_limits<double>::infinity());
             w.EndArray();
         },
         R"(["NaN","Infinity","-Infinity","NaN","-Infinity"])"},
        {"raw splices as a value",
         [](JsonWriter& w) {
             w.BeginObject();
             w.Member("a", 1);
             w.Key("pose");
             // Raw text stands where a value would: it uses up the pending key here, and in the
             // array below it gets its comma like any other element. Its content is copied as it
             // is.
             w.Raw(R"({"x":1.0})");
             w.Key("list");
             w.BeginArray();
             w.Raw("[1,2]");
             w.Raw("3");
             w.EndArray();
             w.EndObject();
         },
         R"({"a":1,"pose":{"x":1.0},"list":[[1,2],3]})"},
        {"member overloads pick the intended value kind",
         [&owner](JsonWriter& w) {
             // Typed, so that the call goes to the overload for string pointers. The bare nullptr
             // further down tests a different argument type that must also write null.
             const std::string* missing = nullptr;
             w.BeginObject();
             // A literal converts to bool by built-in conversions, which C++ prefers over the one
             // to a string class. Without an overload that catches it, this would write true
             // instead of "text".
             w.Member("literal", "text");
             w.Member("string", owner);
             w.Member("pointer", &owner);
             w.Member("null pointer", missing);
             w.Member("optional", std::optional<std::string_view>("x"));
             w.Member("empty optional", std::optional<std::string_view>());
             w.Member("null", nullptr);
             w.Member("int", 1);
             // An int8_t is a character type on the usual platforms, so this has to come out as
             // the number -5 and not as a character.
             w.Member("small signed", static_cast<std::int8_t>(-5));
             w.Member("unsigned", static_cast<std::uint16_t>(65535));
             // The float must keep its own formatting. Widened to double first, 0.1f would be
             // written as 0.10000000149011612.
             w.Member("float", 0.1f);
             w.Member("double", 0.1);
             w.EndObject();
         },
         R"({"literal":"text","string":"Ana","pointer":"Ana","null pointer":null,)"
         R"("optional":"x","empty optional":null,"null":null,"int":1,"small signed":-5,)"
         R"("unsigned":65535,"float":0.1,"double":0.1})"},
        {"nested room",
         [&owner](JsonWriter& w) {
             w.BeginObject();
             w.Member("room", "Küche 😀");
             w.Member("label", "say \"hi\"\\now\n\x01");
             w.Key("owner");
             w.NullableString(&owner);
             w.Key("reviewer");
             w.NullableString(static_cast<const std::string*>(nullptr));
             w.Key("closed");
             w.Bool(true);
             w.Key("draft");
             w.Bool(false);
             w.Key("min");
             w.Int(std::numeric_limits<std::int64_t>::min());
             w.Key("max");
             // This and the unsigned maximum below have more digits than a double can hold, so any
             // detour through floating point would change the last ones.
             w.Int(std::numeric_limits<std::int64_t>::max());
             w.Key("umax");
             w.UInt(std::numeric_limits<std::uint64_t>::max());
             w.Key("height");
             w.Float(2.5f);
             w.Key("walls");
             w.BeginArray();
             for (int i = 0; i < 2; ++i) {
                 w.BeginObject();
                 w.Member("id", i);
                 // Both branches are floats, so the second wall's whole length is written as 4.0
                 // and not as 4.
                 w.Member("length", i == 0 ? 3.2f : 4.0f);
                 w.Key("corners");
                 w.BeginArray();
                 w.Float(0.0f);
                 w.Float(-1.5f);
                 w.EndArray();
                 w.EndObject();
             }
             w.EndArray();
             w.Key("extra");
             w.BeginObject();
             w.EndObject();
             w.Key("holes");
             w.BeginArray();
             w.EndArray();
             w.Key("notes");
             w.BeginArray();
             w.Null();
             w.String("x");
             w.Bool(false);
             w.EndArray();
             w.EndObject();
         },
         R"({"room":"Küche 😀","label":"say \"hi\"\\now\n\u0001","owner":"Ana","reviewer":null,)"
         R"("closed":true,"draft":false,"min":-9223372036854775808,"max":9223372036854775807,)"
         R"("umax":18446744073709551615,"height":2.5,"walls":[{"id":0,"length":3.2,)"
         R"("corners":[0.0,-1.5]},{"id":1,"length":4.0,"corners":[0.0,-1.5]}],"extra":{},)"
         R"("holes":[],"notes":[null,"x",false]})"},
    };
    for (const DocumentCase& c : cases) {
        SCOPED_TRACE(c.name);
        JsonWriter writer;
        c.write(writer);
        EXPECT_EQ(writer.str(), c.json);
        // Complete means that a top-level value has been written and everything opened is closed
        // again. A bare scalar such as -7 qualifies too.
        EXPECT_TRUE(writer.IsComplete());
    }
}

struct EscapeCase {
    // A view carries its length, which the NUL case needs: with the sv suffix it is one byte long,
    // while a plain pointer would give an empty string.
    std::string_view raw;
    std::string_view quoted;
};

TEST(JsonWriterTest, EscapesStringsAndKeys) {
    using namespace std::string_view_literals;
    const EscapeCase cases[] = {
        {"", R"("")"},
        {"plain text", R"("plain text")"},
        {"\"", R"("\"")"},
        {"\\", R"("\\")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {"\0"sv, R"("\u0000")"},
        {"\x01", R"("\u0001")"},
        {"\x0b", R"("\u000b")"},
        {"\x1f", R"("\u001f")"},
        // DEL, the slash and bytes above 0x7F (valid UTF-8 or not) pass through untouched.
        {"\x7f/", "\"\x7f/\""},
        {"é€😀", R"("é€😀")"},
        {"\xff\xfe", "\"\xff\xfe\""},
        // Escapes at both ends, back to back and between runs of plain bytes.
        {"\"start", R"("\"start")"},
        {"end\n", R"("end\n")"},
        {"a\n\n\"b\\c\x02", R"("a\n\n\"b\\c\u0002")"},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.quoted);
        JsonWriter value;
        value.String(c.raw);
        EXPECT_EQ(value.str(), c.quoted);

        // Keys must be escaped exactly like values. The key sits in a one-member object, so its
        // quoted form is expected between "{" and ":1}".
        JsonWriter key;
        key.BeginObject();
        key.Key(c.raw);
        key.Int(1);
        key.EndObject();
        // Built step by step: GCC 12 at -O3 warns falsely (-Wrestrict) on "{" + string + "...".
        std::string expected = "{";
        expected += c.quoted;
        expected += ":1}";
        EXPECT_EQ(key.str(), expected);
    }
}

TEST(JsonWriterTest, ClearAndTakeStartAFreshDocument) {
    JsonWriter writer;
    writer.BeginArray();
    writer.BeginObject();
    writer.Member("a", 1);
    EXPECT_FALSE(writer.IsComplete());
    // The array and the object inside it are both open. The object already holds a member, so a
    // comma would be due before the next key.
    EXPECT_EQ(writer.Depth(), 2u);

    // Cleared half-way: nothing of the old nesting or its comma state may leak into the next one.
    writer.Clear();
    EXPECT_TRUE(writer.str().empty());
    EXPECT_EQ(writer.Depth(), 0u);
    writer.BeginArray();
    writer.Int(2);
    writer.EndArray();
    EXPECT_EQ(writer.str(), "[2]");

    // Take hands the text over and leaves the writer as if new: empty and not complete.
    const std::string taken = writer.Take();
    EXPECT_EQ(taken, "[2]");
    EXPECT_TRUE(writer.str().empty());
    EXPECT_FALSE(writer.IsComplete());
    // Without the reset in Take, this would be a second top-level value, which a single document
    // may not have.
    writer.String("next");
    EXPECT_EQ(writer.str(), R"("next")");
}

TEST(JsonWriterTest, ClearKeepsCapacityAcrossFrames) {
    JsonWriter writer;
    writer.BeginArray();
    for (int i = 0; i < 1000; ++i) {
        writer.Int(i);
    }
    writer.EndArray();
    const std::size_t capacity = writer.str().capacity();
    // Capacity alone isn't enough, since a new buffer could have the same size. The unchanged
    // address shows that the old storage is in use.
    const char* const storage = writer.str().data();

    writer.Clear();
    writer.BeginArray();
    // Far shorter than the first text, so it fits into the kept storage and nothing has to grow.
    writer.Int(1);
    writer.EndArray();
    EXPECT_EQ(writer.str().capacity(), capacity);
    EXPECT_EQ(writer.str().data(), storage);
}

struct MisuseCase {
    const char* name;
    std::function<void(JsonWriter&)> misuse;
    // Sought in what the dying process prints to its error output, so a fragment of the
    // assertion's text is enough.
    const char* message;
};

// googletest runs suites whose names end in DeathTest before the others, which matters because
// starting a child process is less reliable once other threads exist.
TEST(JsonWriterDeathTest, MisuseAssertsInDebugBuilds) {
    const MisuseCase cases[] = {
        {"end object with nothing open", [](JsonWriter& w) { w.EndObject(); }, "nothing open"},
        {"end array with nothing open", [](JsonWriter& w) { w.EndArray(); }, "nothing open"},
        {"end array closing an object",
         [](JsonWriter& w) {
             w.BeginObject();
             w.EndArray();
         },
         "closing an object as an array"},
        {"end object closing an array",
         [](JsonWriter& w) {
             w.BeginArray();
             w.EndObject();
         },
         "closing an object as an array"},
        {"key at top level", [](JsonWriter& w) { w.Key("k"); }, "outside an object"},
        {"key inside an array",
         [](JsonWriter& w) {
             w.BeginArray();
             w.Key("k");
         },
         "outside an object"},
        {"value without a key",
         [](JsonWriter& w) {
             w.BeginObject();
             w.Int(1);
         },
         "needs a Key"},
        {"object without a key",
         [](JsonWriter& w) {
             w.BeginObject();
             // Opening a container counts as writing a value, so inside an object it needs a key
             // just as a number does.
             w.BeginObject();
         },
         "needs a Key"},
        {"two keys in a row",
         [](JsonWriter& w) {
             w.BeginObject();
             w.Key("a");
             w.Key("b");
         },
         "two keys"},
        {"key left without a value",
         [](JsonWriter& w) {
             w.BeginObject();
             w.Key("a");
             // The pending key has to be noticed on closing, or the text would end in "a": with no
             // value behind it.
             w.EndObject();
         },
         "still waiting"},
        {"second top-level value",
         [](JsonWriter& w) {
             w.Int(1);
             w.Int(2);
         },
         "one top-level value"},
    };
    for (const MisuseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, because in builds without assertions the misuse really runs and
        // leaves the writer in an unusual state.
        JsonWriter writer;
        // With assertions on, the misuse runs in a child process that has to die with the message.
        // With NDEBUG it runs right here and no death is expected, so it then has to return
        // normally.
        EXPECT_DEBUG_DEATH(c.misuse(writer), c.message);
    }
}

}  // namespace
}  // namespace orrin::platform
