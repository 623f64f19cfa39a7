/*
 * Holds the capture configuration to its two written forms and its reader: a short text with five
 * of the settings, and JSON with all of them. Parse starts from the defaults, overrides the
 * members it recognises and gives up on the first form it cannot accept. The tests therefore
 * compare whole configurations, so that a member changed by accident is noticed. The final test
 * compares the shipped asset with the defaults in code, which have to be kept in step.
 */
#include "bridge/ArCaptureConfig.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include <string>
#include <vector>

#include "assets/CaptureConfigJson.h"
#include "platform/json/JsonWriter.h"

namespace orrin {
namespace {

// Gives the compact JSON of one configuration, with a new writer for each call so that no earlier
// text is left in it.
std::string Json(const ArCaptureConfig& config) {
    platform::JsonWriter writer;
    config.WriteJson(writer);
    return writer.Take();
}

// Member names of a JSON object and of its nested objects, in the order the text has them.
void CollectNames(simdjson::dom::object object, const std::string& prefix,
                  std::vector<std::string>& names) {
    for (auto [key, value] : object) {
        // The name of a nested object is added before those of its members, which get it as a
        // prefix, as in AiConfig.LiveTrackingFps. Comparing two lists thus compares nesting and
        // order as well.
        names.push_back(prefix + std::string(key));
        simdjson::dom::object nested;
        // Failure here only means that the value is no object, so it has no names of its own to
        // add. Arrays are not searched for objects.
        if (value.get_object().get(nested) == simdjson::SUCCESS) {
            CollectNames(nested, prefix + std::string(key) + ".", names);
        }
    }
}

std::vector<std::string> Names(std::string_view json) {
    // The parser owns the memory that the parsed objects point into, so it must live until the
    // names are collected. The names are copied into strings and can outlive it.
    simdjson::dom::parser parser;
    simdjson::dom::object root;
    EXPECT_EQ(parser.parse(json.data(), json.size()).get_object().get(root), simdjson::SUCCESS);
    std::vector<std::string> names;
    CollectNames(root, "", names);
    return names;
}

TEST(ArCaptureConfigTest, NewConfigurationTextAndJson) {
    // Nothing is set here, so both expected texts also fix the default values: changing a default
    // in code means changing them too. The forms differ in style: a distance of 2 is "2" in the
    // text and 2.0 in JSON, and flags are capitalised only in the text.
    const ArCaptureConfig config;
    EXPECT_EQ(config.ToString(),
              "Ar Capture config\nIsWindoorsEnabled=False, MinPlaneDistanceFromCamera=0.6, "
              "MaxPlaneDistanceFromCamera=2, IsUsingImperialMetrics=False, "
              "IsUsingNativeAnimations=True");
    EXPECT_EQ(Json(config),
              R"({"IsWindoorsEnabled":false,"IsUsingTandorCircleMode":false,)"
              R"("MinPlaneDistanceFromCamera":0.6,"MaxPlaneDistanceFromCamera":2.0,)"
              R"("AngleForAimAtFeet":75.0,"DistanceCornerTooClose":0.05,)"
              R"("IsUsingImperialMetrics":false,"IsUsingNativeAnimations":true,)"
              R"("IsUsingNativeInitProcess":false,"SensorCaptureTrackingFps":1.0,)"
              R"("SensorUseRaycastForCorners":true,"CanInsertAnnotatedObjects":false,)"
              R"("IsUsingUsElectricalSymbols":false,"WallVizStartColor":"#07adea",)"
              R"("WallVizStartOpacity":0.0,"WallVizEndColor":"#07adea","WallVizEndOpacity":0.45,)"
              R"("AiConfig":{"LiveTrackingFps":2.0,"AreMultipleCornersEnabled":true,)"
              R"("CornerMinConfidenceLevel":0.25,"TimeToAutoAddCorner":1.5,)"
              R"("TimeToAutoAddWindoors":1.0,"CornerMinDistanceToMove":0.15,)"
              R"("CornerMaxDistanceToAnimate":0.5,"CornerTooCloseToAnother":0.3,)"
              R"("IsContextAwarenessEnabled":true,"IsLidarPrototypeEnabled":false,)"
              R"("AreAimedWallsVisible":true}})");
}

TEST(ArCaptureConfigTest, TextShowsFlagsAndNumbersInGeneralFormat) {
    struct Case {
        float value;
        const char* text;
    };
    // Numbers are rounded to seven significant digits. 1234567 just fits and stays plain, while
    // 12345678 needs eight and becomes 1.234568E+07. Small values stay plain down to 0.0001 and
    // switch to an exponent at 0.00001.
    const Case cases[] = {
        {0.0f, "0"},
        {1.5f, "1.5"},
        {0.1f + 0.2f, "0.3"},  // seven digits at most, even where nine would round-trip
        {-3.25f, "-3.25"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
    };
    for (const Case& c : cases) {
        ArCaptureConfig config;
        // All three flags are set to the opposite of their defaults, so together with the previous
        // test both spellings of each are covered.
        config.IsWindoorsEnabled = true;
        config.IsUsingImperialMetrics = true;
        config.IsUsingNativeAnimations = false;
        config.MinPlaneDistanceFromCamera = c.value;
        config.MaxPlaneDistanceFromCamera = c.value;
        EXPECT_EQ(config.ToString(), std::string("Ar Capture config\nIsWindoorsEnabled=True, ") +
                                         "MinPlaneDistanceFromCamera=" + c.text +
                                         ", MaxPlaneDistanceFromCamera=" + c.text +
                                         ", IsUsingImperialMetrics=True, "
                                         "IsUsingNativeAnimations=False");
    }
}

TEST(ArCaptureConfigTest, ReadsMembersByExactNameAndKeepsDefaultsForTheRest) {
    std::string error;
    // Two members start with a lower-case letter and are ignored like "Unknown", so the circle
    // mode stays false and TimeToAutoAddCorner stays 1.5 and not 9. The whole number 3 is accepted
    // for a float.
    std::optional<ArCaptureConfig> read = ArCaptureConfig::Parse(
        R"({"IsWindoorsEnabled":true,"isUsingTandorCircleMode":true,)"
        R"("MaxPlaneDistanceFromCamera":3,"WallVizEndColor":"#ffffff","Unknown":[1],)"
        R"("AiConfig":{"IsLidarPrototypeEnabled":true,"timeToAutoAddCorner":9}})",
        error);
    ASSERT_TRUE(read) << error;
    ArCaptureConfig expected;
    expected.IsWindoorsEnabled = true;
    expected.MaxPlaneDistanceFromCamera = 3.0f;
    expected.WallVizEndColor = "#ffffff";
    expected.AiConfig.IsLidarPrototypeEnabled = true;
    EXPECT_EQ(*read, expected);

    // An object without members is a valid configuration of defaults, unlike an empty text, which
    // the reader refuses.
    read = ArCaptureConfig::Parse("{}", error);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, ArCaptureConfig());
}

TEST(ArCaptureConfigTest, WrittenJsonReadsBackTheSameConfiguration) {
    // 0.1, 0.2 and 0.7 have no exact binary form, so equality holds only if the JSON carries
    // enough digits to restore the same float. The seven digits used by ToString would not be
    // enough for every float.
    ArCaptureConfig config;
    config.IsUsingTandorCircleMode = true;
    config.AngleForAimAtFeet = 61.25f;
    config.DistanceCornerTooClose = 0.1f;
    config.WallVizStartColor = "#123456";
    config.WallVizStartOpacity = 0.2f;
    config.AiConfig.LiveTrackingFps = 0.7f;
    config.AiConfig.AreAimedWallsVisible = false;
    std::string error;
    std::optional<ArCaptureConfig> read = ArCaptureConfig::Parse(Json(config), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, config);
}

// One bad member rejects the whole configuration. Falling back to its default would hide the
// mistake from whoever wrote the file.
TEST(ArCaptureConfigTest, UnreadableTextOrAWronglyTypedMemberGivesNoConfiguration) {
    struct Case {
        const char* what;
        const char* text;
        const char* errorMentions;
    };
    // Types are not converted: 1 is no flag and "75" is no number. 1e39 is valid JSON but lies
    // above the largest float, about 3.4e38, so it is refused and not turned into infinity. A
    // nested member is reported by its dotted path.
    const Case cases[] = {
        {"not JSON", "IsWindoorsEnabled=true", ""},
        {"truncated", R"({"IsWindoorsEnabled":true,"MinPlaneDist)", ""},
        {"empty", "", ""},
        {"array", "[]", ""},
        {"flag as number", R"({"IsWindoorsEnabled":1})", "IsWindoorsEnabled"},
        {"number as text", R"({"AngleForAimAtFeet":"75"})", "AngleForAimAtFeet"},
        {"number beyond a float", R"({"AngleForAimAtFeet":1e39})", "AngleForAimAtFeet"},
        {"colour as null", R"({"WallVizStartColor":null})", "WallVizStartColor"},
        {"nested as array", R"({"AiConfig":[]})", "AiConfig"},
        {"nested member", R"({"AiConfig":{"LiveTrackingFps":true}})", "AiConfig.LiveTrackingFps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(ArCaptureConfig::Parse(c.text, error));
        // Failure has to come with a message as well as an empty result, since the message is all
        // a caller has to report.
        EXPECT_FALSE(error.empty());
        EXPECT_NE(error.find(c.errorMentions), std::string::npos) << error;
    }
}

TEST(ArCaptureConfigTest, ShippedAssetHoldsEveryMemberWithTheDefaultsButTheModulesOwnHelp) {
    const std::string_view asset = assets::CaptureConfigJson();
    // Parsing alone could not reveal a member missing from the asset, because the reader would
    // silently fill in the default. The names are therefore compared first, against JSON written
    // from the code.
    EXPECT_EQ(Names(asset), Names(Json(ArCaptureConfig()))) << "every member, in declaration order";

    std::string error;
    std::optional<ArCaptureConfig> shipped = ArCaptureConfig::Parse(asset, error);
    ASSERT_TRUE(shipped) << error;
    ArCaptureConfig expected;
    // The one value in which the asset departs from the defaults. Any other difference fails the
    // comparison below.
    expected.IsUsingNativeAnimations = false;  // no host here shows first-use help
    EXPECT_EQ(*shipped, expected);
}

}  // namespace
}  // namespace orrin
