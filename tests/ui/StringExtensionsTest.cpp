/*
 * Runs the string helpers over tables of inputs and expected results: case changes of the first
 * letter in UTF-8 text, integer parsing, placeholder formatting and small markup conversions. The
 * helpers are static calls, so the fixture matters mainly for the bridge, whose error list shows
 * whether ToInt refused its input.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/EngineFixture.h"
#include "ui/StringExtensions.h"

namespace orrin {
namespace {

using Veranto::Extensions::StringExtensions;

class StringExtensionsTest : public testing::EngineFixture {};

TEST_F(StringExtensionsTest, FirstLetterChangesCaseAndTheRestStays) {
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
    };
    // The rows cover different byte patterns. From ü to Ü the second byte drops by 0x20, from ł to
    // Ł by just 1, and from π to Π the lead byte changes too, so no single bit flip would do. The
    // sign C3 B7 must stay, though the same 0x20 step would turn it into C3 97. Literals are split
    // before "ber" because b and e are hex digits and would extend the escape.
    const Case cases[] = {
        {"", "", ""},
        {"w", "W", "w"},
        {"wall Item", "Wall Item", "wall Item"},
        {"Door", "Door", "door"},
        {"1st corner", "1st corner", "1st corner"},
        {"\xC3\xBC"
         "ber",
         "\xC3\x9C"
         "ber",
         "\xC3\xBC"
         "ber"},                                                          // über
        {"\xC3\x89t\xC3\xA9", "\xC3\x89t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},  // Été
        {"\xC5\x82\xC3\xB3\xC5\xBCko", "\xC5\x81\xC3\xB3\xC5\xBCko", "\xC5\x82\xC3\xB3\xC5\xBCko"},
        {"\xD0\xB4\xD0\xB2\xD0\xB5\xD1\x80\xD1\x8C", "\xD0\x94\xD0\xB2\xD0\xB5\xD1\x80\xD1\x8C",
         "\xD0\xB4\xD0\xB2\xD0\xB5\xD1\x80\xD1\x8C"},  // дверь
        {"\xCF\x80\xCF\x8C\xCF\x81\xCF\x84\xCE\xB1", "\xCE\xA0\xCF\x8C\xCF\x81\xCF\x84\xCE\xB1",
         "\xCF\x80\xCF\x8C\xCF\x81\xCF\x84\xCE\xB1"},            // πόρτα
        {"\xC3\xB7x", "\xC3\xB7x", "\xC3\xB7x"},                 // a sign, not a letter
        {"\xE2\x82\xAC 5", "\xE2\x82\xAC 5", "\xE2\x82\xAC 5"},  // three-byte sign
        {"\xC3", "\xC3", "\xC3"},                                // cut-off sequence
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringExtensions::UcFirst(c.text), c.upper) << c.text;
        // The input is the upper column, not the text, so lower holds the result of undoing
        // UcFirst's change: "Wall Item" becomes "wall Item".
        EXPECT_EQ(StringExtensions::LcFirst(c.upper), c.lower) << c.text;
    }
}

TEST_F(StringExtensionsTest, ToIntReadsSignedNumbersAndRefusesTheRest) {
    struct Case {
        const char* text;
        int value;
        bool error;
    };
    // The two limits of a 32-bit int pass and one above the maximum fails. Empty text is 0 without
    // an error, while blanks alone are 0 with one. The minimum is written as a subtraction because
    // 2147483648 does not fit in an int.
    const Case cases[] = {
        {"", 0, false},
        {"42", 42, false},
        {"-7", -7, false},
        {"+7", 7, false},
        {" 12 ", 12, false},
        {"2147483647", 2147483647, false},
        {"-2147483648", -2147483647 - 1, false},
        {"2147483648", 0, true},
        {"12a", 0, true},
        {"1.5", 0, true},
        {"+-3", 0, true},
        {"   ", 0, true},
        {"abc", 0, true},
    };
    for (const Case& c : cases) {
        // Clearing first makes the count below belong to this row alone.
        bridge.errors.clear();
        EXPECT_EQ(StringExtensions::ToInt(c.text), c.value) << c.text;
        EXPECT_EQ(bridge.errors.size(), c.error ? 1u : 0u) << c.text;
    }
}

TEST_F(StringExtensionsTest, FormatReplacesOnlyTheGivenPlaceholders) {
    EXPECT_EQ(StringExtensions::Format("{0} m", "2"), "2 m");
    EXPECT_EQ(StringExtensions::Format("{1} of {0}", "3", "1"), "1 of 3");
    EXPECT_EQ(StringExtensions::Format("{0}{1}{2}{0}", "a", "b", "c"), "abca");
    EXPECT_EQ(StringExtensions::format("{3}-{2}-{1}-{0}", "a", "b", "c", "d"), "d-c-b-a");
    // Unknown placeholders, format specifiers and printf conversions are text.
    EXPECT_EQ(StringExtensions::Format("{1} {0:000} %s %n {", "x"), "{1} {0:000} %s %n {");
    // An argument that looks like a placeholder is inserted as it is.
    EXPECT_EQ(StringExtensions::Format("{0} {1}", "{1}", "b"), "{1} b");
}

TEST_F(StringExtensionsTest, HtmlBreaksBoldAndEmptiness) {
    EXPECT_EQ(StringExtensions::FromHtml("one<br/>two<br/><br/>"), "one\ntwo\n\n");
    // The slash is required: a plain <br> is left as text.
    EXPECT_EQ(StringExtensions::FromHtml("<br>kept"), "<br>kept");
    EXPECT_EQ(StringExtensions::Bold("3 corners"), "<b>3 corners</b>");
    EXPECT_FALSE(StringExtensions::isNotEmpty(""));
    EXPECT_TRUE(StringExtensions::isNotEmpty(" "));
}

}  // namespace
}  // namespace orrin
