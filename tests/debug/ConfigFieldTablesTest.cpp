// The editor's field tables against the configuration records: every member present, each
// read as text and written back.

#include "debug/ConfigFieldTables.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include <string>
#include <vector>

#include "bridge/ArCaptureConfig.h"
#include "platform/json/JsonWriter.h"

namespace orrin {
namespace {

// The member names of a record's JSON form, nested ones under their record's name, in order.
std::vector<std::string> FieldTablesJsonNames(const std::string& json) {
    simdjson::dom::parser parser;
    simdjson::dom::object root = parser.parse(json).get_object().value();
    std::vector<std::string> names;
    for (auto [key, value] : root) {
        names.emplace_back(key);
        simdjson::dom::object nested;
        if (value.get_object().get(nested) == simdjson::SUCCESS) {
            for (auto [innerKey, innerValue] : nested) {
                names.push_back(std::string(key) + "." + std::string(innerKey));
            }
        }
    }
    return names;
}

std::vector<std::string> FieldTablesPaths() {
    std::vector<std::string> paths;
    for (const ConfigFieldInfo& field : ConfigFieldTables::ForArCaptureConfig()) {
        paths.push_back(field.path());
    }
    for (const ConfigFieldInfo& field : ConfigFieldTables::ForAiConfig()) {
        paths.push_back(field.path());
    }
    return paths;
}

// Every member holds something other than a new configuration's value.
ArCaptureConfig FieldTablesAllChanged() {
    ArCaptureConfig config;
    config.IsWindoorsEnabled = true;
    config.IsUsingTandorCircleMode = true;
    config.MinPlaneDistanceFromCamera = 0.125f;
    config.MaxPlaneDistanceFromCamera = 3.5f;
    config.AngleForAimAtFeet = 60.5f;
    config.DistanceCornerTooClose = 1e-5f;
    config.IsUsingImperialMetrics = true;
    config.IsUsingNativeAnimations = false;
    config.IsUsingNativeInitProcess = true;
    config.SensorCaptureTrackingFps = 0.3333333f;
    config.SensorUseRaycastForCorners = false;
    config.CanInsertAnnotatedObjects = true;
    config.IsUsingUsElectricalSymbols = true;
    config.WallVizStartColor = "#ff00ff";
    config.WallVizStartOpacity = 0.1f;
    config.WallVizEndColor = "";
    config.WallVizEndOpacity = 1.0f;
    config.AiConfig.LiveTrackingFps = 0.75f;
    config.AiConfig.AreMultipleCornersEnabled = false;
    config.AiConfig.CornerMinConfidenceLevel = 0.9f;
    config.AiConfig.TimeToAutoAddCorner = 4.0f;
    config.AiConfig.TimeToAutoAddWindoors = 2.25f;
    config.AiConfig.CornerMinDistanceToMove = 0.05f;
    config.AiConfig.CornerMaxDistanceToAnimate = 123456.7f;
    config.AiConfig.CornerTooCloseToAnother = 0.01f;
    config.AiConfig.IsContextAwarenessEnabled = false;
    config.AiConfig.IsLidarPrototypeEnabled = true;
    config.AiConfig.AreAimedWallsVisible = false;
    return config;
}

TEST(ConfigFieldTablesTest, ListEveryMemberOfTheJsonFormInItsOrder) {
    platform::JsonWriter writer;
    ArCaptureConfig().WriteJson(writer);
    EXPECT_EQ(FieldTablesPaths(), FieldTablesJsonNames(writer.str()));
}

TEST(ConfigFieldTablesTest, TheNestedRecordIsAFieldOfTypeOtherAndTheRestAreTyped) {
    for (const ConfigFieldInfo& field : ConfigFieldTables::ForArCaptureConfig()) {
        EXPECT_EQ(field.type() == ConfigFieldInfo::Type::Other, field.name() == "AiConfig")
            << field.name();
        EXPECT_TRUE(field.IsFieldOf<ArCaptureConfig>());
        EXPECT_FALSE(field.IsFieldOf<AiConfig>());
    }
    for (const ConfigFieldInfo& field : ConfigFieldTables::ForAiConfig()) {
        EXPECT_NE(field.type(), ConfigFieldInfo::Type::Other) << field.name();
        EXPECT_TRUE(field.IsFieldOf<AiConfig>());
        EXPECT_EQ(field.path(), "AiConfig." + field.name());
    }
}

// Each value read as text, read back as its type and written into a new configuration gives
// the configuration it came from: no member is missed, misread or written into another.
TEST(ConfigFieldTablesTest, EveryValueGoesThroughItsTextIntoAnotherRecord) {
    const ArCaptureConfig source = FieldTablesAllChanged();
    ArCaptureConfig target;
    for (const ConfigFieldInfo& field : ConfigFieldTables::ForArCaptureConfig()) {
        if (field.type() == ConfigFieldInfo::Type::Other) {
            EXPECT_EQ(field.ReadText(source), "");
            continue;
        }
        const auto value = ConfigFieldInfo::Parse(field.type(), field.ReadText(source));
        ASSERT_TRUE(value) << field.name() << ": " << field.ReadText(source);
        EXPECT_TRUE(field.Write(target, *value)) << field.name();
    }
    for (const ConfigFieldInfo& field : ConfigFieldTables::ForAiConfig()) {
        const auto value = ConfigFieldInfo::Parse(field.type(), field.ReadText(source.AiConfig));
        ASSERT_TRUE(value) << field.path();
        EXPECT_TRUE(field.Write(target.AiConfig, *value)) << field.path();
    }
    EXPECT_EQ(target, source);
}

TEST(ConfigFieldTablesTest, ValuesReadAsTheConsoleShowsThem) {
    ArCaptureConfig config;
    config.DistanceCornerTooClose = 1e-5f;
    config.WallVizEndColor = "#00ff00 ";
    const auto text = [&](std::string_view name) {
        for (const ConfigFieldInfo& field : ConfigFieldTables::ForArCaptureConfig()) {
            if (field.name() == name) {
                return field.ReadText(config);
            }
        }
        return std::string("(no such field)");
    };
    EXPECT_EQ(text("IsWindoorsEnabled"), "False");
    EXPECT_EQ(text("IsUsingNativeAnimations"), "True");
    EXPECT_EQ(text("MinPlaneDistanceFromCamera"), "0.6");
    EXPECT_EQ(text("MaxPlaneDistanceFromCamera"), "2");
    EXPECT_EQ(text("DistanceCornerTooClose"), "1E-05");
    EXPECT_EQ(text("WallVizEndColor"), "#00ff00 ");
}

TEST(ConfigFieldTablesTest, AFieldWritesOnlyItsOwnRecordAndItsOwnType) {
    const ConfigFieldInfo& flag = ConfigFieldTables::ForArCaptureConfig().front();
    const ConfigFieldInfo& aiNumber = ConfigFieldTables::ForAiConfig().front();
    ArCaptureConfig config;
    EXPECT_FALSE(flag.Write(config, ConfigFieldInfo::Value(1.0f)));
    EXPECT_FALSE(flag.Write(config, ConfigFieldInfo::Value(std::string("True"))));
    EXPECT_FALSE(aiNumber.Write(config, ConfigFieldInfo::Value(0.5f))) << "not a member of it";
    EXPECT_FALSE(flag.Write(config.AiConfig, ConfigFieldInfo::Value(true)));
    EXPECT_EQ(aiNumber.ReadText(config), "");
    EXPECT_EQ(config, ArCaptureConfig());
}

}  // namespace
}  // namespace orrin
