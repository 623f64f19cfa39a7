/*
 * Feeds fixed numbers to the capture number helpers and compares the results with values worked
 * out by hand. The two formatters are checked through tables of number and exact text, Truncate
 * through a table of value, digit and result, and the range checks by direct calls. The tables
 * share no state, so a row can be added to one without touching the others.
 */
#include "capture/NumberExtensions.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace Veranto::Extensions {
namespace {

struct FormatCase {
    double number;
    const char* text;
};

TEST(NumberExtensionsTest, OneDecimalRoundsHalvesAwayFromZeroAsWritten) {
    // Halves are judged on the decimal digits as written, so 0.15 gives 0.2 although its stored
    // value lies below the half. A result that rounds to zero loses its sign: -0.04 gives 0.0.
    const FormatCase cases[] = {
        {0.05, "0.1"},
        {0.25, "0.3"},
        {0.15, "0.2"},  // 0.15 is stored as 0.1499…
        {-0.05, "-0.1"},
        {-0.25, "-0.3"},
        {-0.04, "0.0"},
        {0.0, "0.0"},
        {-0.0, "0.0"},
        {0.04, "0.0"},
        {12.34, "12.3"},
        {99.96, "100.0"},
        {42, "42.0"},
        {-7.95, "-8.0"},
        {1e20, "100000000000000000000.0"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(NumberExtensions::toSimplePercentageString(c.number), c.text) << c.number;
    }
}

TEST(NumberExtensionsTest, ThreeDecimalsRoundHalvesAwayFromZeroAsWritten) {
    const FormatCase cases[] = {
        {0.0005, "0.001"},     {1.0005, "1.001"},  {-1.2345, "-1.235"},
        {2.0 / 3.0, "0.667"},  {-0.0004, "0.000"}, {0.5, "0.500"},
        {123.4567, "123.457"}, {0.9994, "0.999"},  {0.99995, "1.000"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(NumberExtensions::toPercentageString(c.number), c.text) << c.number;
    }
}

TEST(NumberExtensionsTest, TruncateCutsTowardsZeroAtTheGivenDigit) {
    struct TruncateCase {
        float value;
        int digits;
        float result;
    };
    // A negative digit count cuts left of the point: 157 at -1 gives 150. Extreme counts must not
    // spoil the result: 0.5 at 60 comes back unchanged and 12.5 at -80 becomes 0.
    const TruncateCase cases[] = {
        {1.23456f, 2, 1.23f}, {-1.239f, 2, -1.23f}, {0.29f, 2, 0.29f}, {1.999f, 0, 1.0f},
        {-1.999f, 0, -1.0f},  {157.0f, -1, 150.0f}, {0.5f, 60, 0.5f},  {3e38f, 5, 3e38f},
        {12.5f, -80, 0.0f},   {0.0f, 3, 0.0f},
    };
    for (const TruncateCase& c : cases) {
        EXPECT_FLOAT_EQ(NumberExtensions::Truncate(c.value, c.digits), c.result)
            << c.value << " at " << c.digits;
    }
}

TEST(NumberExtensionsTest, RangesAreStrictAndTheApproximateOneWidensBothEnds) {
    EXPECT_TRUE(NumberExtensions::IsInRange(1.5f, 1, 2));
    EXPECT_FALSE(NumberExtensions::IsInRange(1, 1, 2));
    EXPECT_FALSE(NumberExtensions::IsInRange(2, 1, 2));

    // A margin of 0.5 turns 1 to 2 into 0.5 to 2.5, and the widened ends still count as outside.
    EXPECT_TRUE(NumberExtensions::IsInApproximateRange(0.75f, 1, 2, 0.5f));
    EXPECT_TRUE(NumberExtensions::IsInApproximateRange(2.25f, 1, 2, 0.5f));
    EXPECT_FALSE(NumberExtensions::IsInApproximateRange(0.5f, 1, 2, 0.5f));
    EXPECT_FALSE(NumberExtensions::IsInApproximateRange(2.5f, 1, 2, 0.5f));
}

}  // namespace
}  // namespace Veranto::Extensions
