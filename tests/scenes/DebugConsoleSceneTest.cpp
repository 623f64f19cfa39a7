// The debug console and the configuration editor of the AR capture, driven through the C
// interface as a developer's tool would: press, type, save, and read the configuration back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "api/Module.h"
#include "bridge/ArCaptureConfig.h"
#include "bridge/PrefsHelper.h"
#include "capture/ArManager.h"
#include "debug/ConfigFieldTables.h"
#include "orrin/orrin.h"
#include "platform/runtime/Player.h"
#include "sensor/SensorCaptureManager.h"
#include "support/ModuleSnapshot.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

using ::testing::HasSubstr;
using testing::ModuleSnapshot;
using testing::TestHost;

// The AR capture scene of a development build (or not), after its first frame.
class DebugConsoleScene {
public:
    explicit DebugConsoleScene(bool developmentBuild = true,
                               const char* firstMessage = R"({"Type":100})")
        : host([developmentBuild](orrin_options& options) {
              options.development_build = developmentBuild ? 1 : 0;
          }) {
        host.Send("BootstrapScene", "OnNativeMessageReceived", firstMessage);
        host.Frames(1);
        host.ClearRecords();
    }

    platform::Player& player() { return host.module()->module.player(); }
    int32_t Press(const char* name) { return orrin_press(host.module(), name); }
    int32_t Type(const std::string& name, const std::string& text) {
        return orrin_set_text(host.module(), name.c_str(), text.c_str());
    }
    testing::UiView Ui() { return ModuleSnapshot::Ui(host.module()); }
    // The configuration in force, as the host reads it.
    ArCaptureConfig Config() {
        std::string error;
        std::optional<ArCaptureConfig> config =
            ArCaptureConfig::Parse(ModuleSnapshot::Text(host.module(), "config"), error);
        EXPECT_TRUE(config) << error;
        return config.value_or(ArCaptureConfig());
    }
    void OpenEditor() {
        ASSERT_EQ(Press("DebugConsoleButton"), ORRIN_OK);
        ASSERT_EQ(Press("ShowConfigEditorButton"), ORRIN_OK);
        host.Frames(1);
    }

    TestHost host;
};

TEST(DebugConsoleSceneTest, AValueTypedAndSavedIsInForceAtOnceAndTheEditorCloses) {
    DebugConsoleScene scene;
    EXPECT_FALSE(scene.Ui().Has("DebugConsole")) << "hidden until its button is pressed";
    scene.OpenEditor();
    const ArCaptureConfig before = scene.Config();
    ASSERT_EQ(scene.Type("ConfigField.MinPlaneDistanceFromCamera", "0.35"), ORRIN_OK);
    ASSERT_EQ(scene.Type("ConfigField.AiConfig.IsContextAwarenessEnabled", "FALSE"), ORRIN_OK);
    ASSERT_EQ(scene.Press("ConfigEditorSaveButton"), ORRIN_OK);

    ArCaptureConfig expected = before;
    expected.MinPlaneDistanceFromCamera = 0.35f;
    expected.AiConfig.IsContextAwarenessEnabled = false;
    EXPECT_EQ(scene.Config(), expected);
    platform::Player::Scope scope(scene.player());
    EXPECT_EQ(*ArManager::Instance()->captureConfig(), expected)
        << "the AR controller reads the same configuration";
    EXPECT_FALSE(scene.Ui().Has("ConfigEditorSaveButton"));
    EXPECT_TRUE(scene.host.Errors().empty());
}

TEST(DebugConsoleSceneTest, TheEditorShowsEveryEditableValueUnderItsName) {
    DebugConsoleScene scene;
    scene.OpenEditor();
    const ArCaptureConfig config = scene.Config();
    const testing::UiView ui = scene.Ui();
    for (const ConfigFieldInfo& field : ConfigFieldTables::ForArCaptureConfig()) {
        if (field.type() == ConfigFieldInfo::Type::Other) {
            EXPECT_FALSE(ui.Has("ConfigField." + field.path())) << "a record is no row";
            continue;
        }
        EXPECT_EQ(ui.TextOf("ConfigField." + field.path()), field.ReadText(config));
        EXPECT_EQ(ui.TextOf("ConfigLabel." + field.path()), field.name());
    }
    for (const ConfigFieldInfo& field : ConfigFieldTables::ForAiConfig()) {
        EXPECT_EQ(ui.TextOf("ConfigField." + field.path()), field.ReadText(config.AiConfig));
        EXPECT_EQ(ui.TextOf("ConfigLabel." + field.path()), field.name());
    }

    const orrin_render_list* list = nullptr;
    ASSERT_EQ(orrin_render(scene.host.module(), &list), ORRIN_OK);
    bool drawn = false;
    for (int32_t i = 0; i < list->element_count; ++i) {
        const orrin_render_element& element = list->elements[i];
        if (std::string(element.name) == "ConfigField.AiConfig.LiveTrackingFps") {
            drawn = element.text != nullptr &&
                    std::string(element.text) == ui.TextOf("ConfigField.AiConfig.LiveTrackingFps");
        }
    }
    EXPECT_TRUE(drawn) << "an input is drawn with its text";
}

struct SaveRuleCase {
    const char* name;
    const char* field;  // the path after "ConfigField."
    const char* text;
    bool saved;
};

// The field of either record with that path.
const ConfigFieldInfo* DebugConsoleFieldAt(std::string_view path) {
    for (const auto* table :
         {&ConfigFieldTables::ForArCaptureConfig(), &ConfigFieldTables::ForAiConfig()}) {
        for (const ConfigFieldInfo& field : *table) {
            if (field.path() == path) {
                return &field;
            }
        }
    }
    return nullptr;
}

class DebugConsoleSaveRuleTest : public ::testing::TestWithParam<SaveRuleCase> {};

TEST_P(DebugConsoleSaveRuleTest, ATextThatReadsAsTheFieldsTypeIsSaved) {
    const SaveRuleCase& c = GetParam();
    const ConfigFieldInfo* field = DebugConsoleFieldAt(c.field);
    ASSERT_NE(field, nullptr);
    DebugConsoleScene scene;
    scene.OpenEditor();
    const ArCaptureConfig before = scene.Config();
    ASSERT_EQ(scene.Type(std::string("ConfigField.") + c.field, c.text), ORRIN_OK);
    ASSERT_EQ(scene.Press("ConfigEditorSaveButton"), ORRIN_OK);

    const ArCaptureConfig after = scene.Config();
    if (!c.saved) {
        EXPECT_EQ(after, before);
        EXPECT_TRUE(scene.Ui().Has("ConfigEditorSaveButton")) << "the editor stays open";
        ASSERT_EQ(scene.host.Errors().size(), 1u);
        EXPECT_THAT(scene.host.Errors()[0], HasSubstr(c.field));
        EXPECT_THAT(scene.host.Errors()[0], HasSubstr(std::string("\"") + c.text + "\""));
        return;
    }
    const auto value = ConfigFieldInfo::Parse(field->type(), c.text);
    ASSERT_TRUE(value);
    ArCaptureConfig expected = before;
    if (field->IsFieldOf<ArCaptureConfig>()) {
        field->Write(expected, *value);
    } else {
        field->Write(expected.AiConfig, *value);
    }
    EXPECT_EQ(after, expected);
    EXPECT_FALSE(scene.Ui().Has("ConfigEditorSaveButton"));
    EXPECT_TRUE(scene.host.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DebugConsoleSaveRuleTest,
    ::testing::Values(SaveRuleCase{"BoolUpperCase", "IsWindoorsEnabled", "TRUE", true},
                      SaveRuleCase{"BoolLowerCase", "IsUsingNativeAnimations", "false", true},
                      SaveRuleCase{"BoolYes", "IsWindoorsEnabled", "yes", false},
                      SaveRuleCase{"FloatExponent", "AiConfig.TimeToAutoAddCorner", "1e-3", true},
                      SaveRuleCase{"FloatLetters", "AiConfig.TimeToAutoAddCorner", "abc", false},
                      SaveRuleCase{"FloatTrailing", "AngleForAimAtFeet", "1.5x", false},
                      SaveRuleCase{"FloatNan", "AngleForAimAtFeet", "nan", false},
                      SaveRuleCase{"String", "WallVizEndColor", "#123456", true}),
    [](const ::testing::TestParamInfo<SaveRuleCase>& info) {
        return std::string(info.param.name);
    });

TEST(DebugConsoleSceneTest, ABadValueStopsTheSaveAtItsRow) {
    DebugConsoleScene scene;
    scene.OpenEditor();
    const ArCaptureConfig before = scene.Config();
    // Rows in the order of the records: these three come one after another.
    ASSERT_EQ(scene.Type("ConfigField.IsWindoorsEnabled", "true"), ORRIN_OK);
    ASSERT_EQ(scene.Type("ConfigField.MinPlaneDistanceFromCamera", "near"), ORRIN_OK);
    ASSERT_EQ(scene.Type("ConfigField.AiConfig.LiveTrackingFps", "4"), ORRIN_OK);
    ASSERT_EQ(scene.Press("ConfigEditorSaveButton"), ORRIN_OK);

    ArCaptureConfig expected = before;
    expected.IsWindoorsEnabled = true;
    EXPECT_EQ(scene.Config(), expected) << "the row before is written, the row after is not";
    EXPECT_TRUE(scene.Ui().Has("ConfigEditorSaveButton"));
    ASSERT_EQ(scene.host.Errors().size(), 1u);
    EXPECT_THAT(scene.host.Errors()[0], HasSubstr("MinPlaneDistanceFromCamera"));
    EXPECT_THAT(scene.host.Errors()[0], HasSubstr("\"near\""));

    ASSERT_EQ(scene.Type("ConfigField.MinPlaneDistanceFromCamera", "0.5"), ORRIN_OK);
    ASSERT_EQ(scene.Press("ConfigEditorSaveButton"), ORRIN_OK);
    expected.MinPlaneDistanceFromCamera = 0.5f;
    expected.AiConfig.LiveTrackingFps = 4.0f;
    EXPECT_EQ(scene.Config(), expected);
    EXPECT_FALSE(scene.Ui().Has("ConfigEditorSaveButton"));
}

TEST(DebugConsoleSceneTest, ATypedTextIsOneLineOfTheErrorLog) {
    DebugConsoleScene scene;
    scene.OpenEditor();
    ASSERT_EQ(scene.Type("ConfigField.AngleForAimAtFeet", "1\nERROR forged"), ORRIN_OK);
    ASSERT_EQ(scene.Press("ConfigEditorSaveButton"), ORRIN_OK);
    ASSERT_EQ(scene.host.Errors().size(), 1u);
    EXPECT_EQ(scene.host.Errors()[0].find('\n'), std::string::npos);
    EXPECT_THAT(scene.host.Errors()[0], HasSubstr(R"("1\u000aERROR forged")"));
}

// Only the rows the user edited are written: a value the host changed while the editor was
// open is not put back to what the editor showed.
TEST(DebugConsoleSceneTest, ASaveLeavesRowsTheUserDidNotEdit) {
    DebugConsoleScene scene;
    scene.OpenEditor();
    ASSERT_FALSE(scene.Config().IsUsingImperialMetrics);
    ASSERT_EQ(scene.host.Send("ArNativeMessageReceiver", "OnNativeMessageReceived",
                              R"({"Type":3,"IsUsingImperialMetrics":true})"),
              ORRIN_OK);
    ASSERT_TRUE(scene.Config().IsUsingImperialMetrics);
    ASSERT_EQ(scene.Type("ConfigField.AngleForAimAtFeet", "80"), ORRIN_OK);
    ASSERT_EQ(scene.Press("ConfigEditorSaveButton"), ORRIN_OK);
    EXPECT_TRUE(scene.Config().IsUsingImperialMetrics);
    EXPECT_EQ(scene.Config().AngleForAimAtFeet, 80.0f);
}

TEST(DebugConsoleSceneTest, TheConsoleShowsTheConfigurationInForceAndToggles) {
    DebugConsoleScene scene;
    ASSERT_EQ(scene.Press("DebugConsoleButton"), ORRIN_OK);
    testing::UiView ui = scene.Ui();
    EXPECT_EQ(ui.TextOf("ConfigLabel"), scene.Config().ToString());
    EXPECT_TRUE(ui.Find("ClearPrefsButton").value_or(testing::UiElement{}).button);
    EXPECT_FALSE(ui.Has("ConfigEditorSaveButton")) << "the editor waits for its button";

    ASSERT_EQ(scene.Press("DebugConsoleButton"), ORRIN_OK);
    EXPECT_FALSE(scene.Ui().Has("ConfigLabel"));
    // Shown again after an edit, the label has the edited value.
    scene.OpenEditor();
    ASSERT_EQ(scene.Type("ConfigField.MaxPlaneDistanceFromCamera", "3.25"), ORRIN_OK);
    ASSERT_EQ(scene.Press("ConfigEditorSaveButton"), ORRIN_OK);
    ASSERT_EQ(scene.Press("DebugConsoleButton"), ORRIN_OK);
    ASSERT_EQ(scene.Press("DebugConsoleButton"), ORRIN_OK);
    EXPECT_THAT(scene.Ui().TextOf("ConfigLabel"), HasSubstr("MaxPlaneDistanceFromCamera=3.25"));
}

TEST(DebugConsoleSceneTest, ClearPrefsDeletesEveryStoredKey) {
    DebugConsoleScene scene;
    const std::vector<std::string_view> keys = {PrefsHelper::PREFS_FIRST_USE,
                                                PrefsHelper::PREFS_HAS_SHOWN_SET_HEIGHT,
                                                PrefsHelper::PREFS_HAS_SHOWN_WINDOORS,
                                                PrefsHelper::PREFS_HAS_SHOWN_DRAW_MODE_INSTRUCTIONS,
                                                PrefsHelper::PREFS_CAPTURE_COUNT,
                                                PrefsHelper::PREFS_LIDAR_FIRST_USE,
                                                PrefsHelper::PREFS_LIDAR_TRANSITION_MESSAGES};
    {
        platform::Player::Scope scope(scene.player());
        PrefsHelper prefs = PrefsHelper::Of(scene.player());
        for (std::string_view key : keys) {
            prefs.WriteInt(key, 3);
        }
        prefs.WriteString("SomeOtherKey", "kept?");
    }
    ASSERT_EQ(scene.Press("DebugConsoleButton"), ORRIN_OK);
    ASSERT_EQ(scene.Press("ClearPrefsButton"), ORRIN_OK);
    platform::Player::Scope scope(scene.player());
    const PrefsHelper prefs = PrefsHelper::Of(scene.player());
    for (std::string_view key : keys) {
        EXPECT_EQ(prefs.ReadInt(key), 0) << key;
    }
    EXPECT_EQ(prefs.ReadString("SomeOtherKey"), "") << "every stored preference goes";
    EXPECT_TRUE(scene.host.Errors().empty());
}

// The host cannot read the sensor capture's configuration, but its controller reads the one
// the editor saves into.
TEST(DebugConsoleSceneTest, TheSensorCaptureCarriesTheToolsToo) {
    DebugConsoleScene scene(true, R"({"Type":101})");
    scene.OpenEditor();
    ASSERT_EQ(scene.Type("ConfigField.SensorCaptureTrackingFps", "0.25"), ORRIN_OK);
    ASSERT_EQ(scene.Press("ConfigEditorSaveButton"), ORRIN_OK);
    platform::Player::Scope scope(scene.player());
    const SensorCaptureManager* manager = SensorCaptureManager::Find();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->CaptureConfig->SensorCaptureTrackingFps, 0.25f);
    EXPECT_TRUE(scene.host.Errors().empty());
}

TEST(DebugConsoleSceneTest, OutsideADevelopmentBuildNoToolCanBeReached) {
    for (const char* firstMessage : {R"({"Type":100})", R"({"Type":101})"}) {
        SCOPED_TRACE(firstMessage);
        DebugConsoleScene scene(false, firstMessage);
        const testing::UiView ui = scene.Ui();
        for (const char* name : {"DebugConsoleButton", "ClearPrefsButton", "ShowConfigEditorButton",
                                 "ConfigEditorSaveButton"}) {
            EXPECT_FALSE(ui.Has(name)) << name;
            EXPECT_EQ(scene.Press(name), ORRIN_ERROR_NOT_INTERACTABLE) << name;
        }
        EXPECT_EQ(scene.Type("ConfigField.IsWindoorsEnabled", "true"), ORRIN_ERROR_NOT_FOUND)
            << "no row is ever made";
    }
}

}  // namespace
}  // namespace orrin
