/*
 * Turns lengths in metres into display text and compares it with tables of expected strings. The
 * configuration passed in selects feet and inches or metres. Input that is not finite gives an
 * empty text and one error line, which the fixture's bridge collects.
 */
#include <gtest/gtest.h>

#include <limits>

#include "bridge/ArCaptureConfig.h"
#include "bridge/DistanceConverter.h"
#include "support/EngineFixture.h"

namespace orrin {
namespace {

class DistanceConverterTest : public testing::EngineFixture {
protected:
    ArCaptureConfig metric;
    // Differs from the default configuration in this one flag, which is what switches the text to
    // feet and inches.
    ArCaptureConfig imperial = [] {
        ArCaptureConfig config;
        config.IsUsingImperialMetrics = true;
        return config;
    }();
};

TEST_F(DistanceConverterTest, ImperialTextsCutFeetAndInchesTowardsZero) {
    struct Case {
        float meters;
        const char* text;
    };
    // 0.3 m is 11.81 inches and reads 0'11"; 1 m is 39.37 inches, or 3 feet and 3.37 inches, and
    // reads 3'3".
    const Case cases[] = {
        {0.3048f, "1'0\""}, {0.3f, "0'11\""},
        {2.54f, "8'3\""},  // a remainder of 101.6 mm falls just short of 4 inches
        {1.0f, "3'3\""},    {0.0f, "0'0\""},
        {0.02f, "0'0\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DistanceConverter::FormatDistance(imperial, c.meters), c.text) << c.meters;
    }
}

TEST_F(DistanceConverterTest, MetricTextHasTwoDecimalsAndACapitalM) {
    struct Case {
        float meters;
        const char* text;
    };
    const Case cases[] = {{2.5f, "2.50M"}, {0.0f, "0.00M"}, {3.14159f, "3.14M"}, {12.0f, "12.00M"}};
    for (const Case& c : cases) {
        EXPECT_EQ(DistanceConverter::FormatDistance(metric, c.meters), c.text) << c.meters;
    }
}

TEST_F(DistanceConverterTest, DistanceThatIsNotANumberReadsEmpty) {
    for (const float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        // Cleared for each value, so the 2 below means one line for each configuration.
        bridge.errors.clear();
        EXPECT_EQ(DistanceConverter::FormatDistance(imperial, bad), "");
        EXPECT_EQ(DistanceConverter::FormatDistance(metric, bad), "");
        EXPECT_EQ(bridge.errors.size(), 2u);
    }
}

}  // namespace
}  // namespace orrin
