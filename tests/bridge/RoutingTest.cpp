// The host's messages through the C interface: which scene opens, which receiver handles which
// type in which scene, and what the configuration messages change.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "orrin/orrin.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::TestHost;

// Returns a copy of the JSON text. When the query fails, json is still null; the failure is
// recorded and the caller gets an empty string instead of a null pointer.
std::string Inspect(TestHost& host, const char* query) {
    const char* json = nullptr;
    EXPECT_EQ(orrin_inspect(host.module(), query, &json), ORRIN_OK) << query;
    return json ? json : "";
}

// The key with its quotes and colon is 8 characters long, so the number starts at at + 8 and stoi
// stops at the comma: {"index":0,"name":"Bootstrap"} gives 0. A missing key gives -99, which
// matches none of the indices expected here.
int SceneIndex(TestHost& host) {
    std::string scene = Inspect(host, "scene");
    auto at = scene.find("\"index\":");
    return at == std::string::npos ? -99 : std::stoi(scene.substr(at + 8));
}

TEST(RoutingTest, FirstMessageChoosesTheCaptureScene) {
    struct Case {
        const char* text;
        int scene;
    };
    const Case cases[] = {
        {R"({"Type":101})", 2}, {R"({"Type":100})", 1}, {R"({"Type":0})", 1},
        {R"({"Type":5})", 1},   {R"({"Id":"x"})", 1},  // no Type at all: AR capture
    };
    // Each case needs a fresh host, because only the first bootstrap message chooses a scene. Type
    // 101 opens scene 2; the other values, and a message without a Type, open scene 1.
    for (const Case& c : cases) {
        TestHost host;
        EXPECT_EQ(SceneIndex(host), 0);
        EXPECT_EQ(host.Send("BootstrapScene", "OnNativeMessageReceived", c.text), ORRIN_OK);
        EXPECT_EQ(SceneIndex(host), c.scene) << c.text;
        EXPECT_TRUE(host.Errors().empty()) << c.text;
    }
}

TEST(RoutingTest, UnreadableFirstMessageLoadsNothing) {
    for (const char* text : {"", "not json", "[100]", R"({"Type":"101"})", R"({"Type":1.5})"}) {
        TestHost host;
        // Records are cleared after start-up, so the single error line counted below belongs to
        // the message.
        host.ClearRecords();
        EXPECT_EQ(host.Send("BootstrapScene", "OnNativeMessageReceived", text),
                  ORRIN_ERROR_INVALID_ARGUMENT);
        EXPECT_EQ(SceneIndex(host), 0) << text;
        EXPECT_EQ(host.Errors().size(), 1u) << text;
    }
}

TEST(RoutingTest, OnlyOneBootstrapMessageHasAnEffect) {
    TestHost host;
    host.Send("BootstrapScene", "OnNativeMessageReceived", R"({"Type":100})");
    // Type 101 would open scene 2, but the bootstrap receiver can no longer be found, so the call
    // reports that and scene 1 stays.
    EXPECT_EQ(host.Send("BootstrapScene", "OnNativeMessageReceived", R"({"Type":101})"),
              ORRIN_ERROR_NOT_FOUND);
    EXPECT_EQ(SceneIndex(host), 1);
}

class ArSceneRouting : public ::testing::Test {
protected:
    // Opens the AR scene the way the host does. Clearing comes last, so tests count only the
    // errors and host calls they cause themselves.
    void SetUp() override {
        host.Send("BootstrapScene", "OnNativeMessageReceived", R"({"Type":100})");
        host.Frames(1);
        host.ClearRecords();
    }
    TestHost host;
};

TEST_F(ArSceneRouting, TypeSixChangesTheConfigurationAndTypeThreeTurnsImperialOn) {
    std::string before = Inspect(host, "config");
    EXPECT_THAT(before, HasSubstr("\"CanInsertAnnotatedObjects\":false"));
    EXPECT_THAT(before, HasSubstr("\"IsUsingImperialMetrics\":false"));

    // The message member CanInsertObjects shows up in the inspected configuration as
    // CanInsertAnnotatedObjects.
    EXPECT_EQ(host.Send("ArNativeMessageReceiver", "OnNativeMessageReceived",
                        R"({"Type":6,"IsLidarCompatible":true,"CanInsertObjects":true})"),
              ORRIN_OK);
    EXPECT_THAT(Inspect(host, "config"), HasSubstr("\"CanInsertAnnotatedObjects\":true"));
    // No depth sensor on this device: the host's word does not turn the depth capture on.
    EXPECT_THAT(Inspect(host, "config"), HasSubstr("\"IsLidarPrototypeEnabled\":false"));

    host.Send("ArNativeMessageReceiver", "OnNativeMessageReceived", R"({"Type":3})");
    EXPECT_THAT(Inspect(host, "config"), HasSubstr("\"IsUsingImperialMetrics\":true"));
    EXPECT_TRUE(host.Errors().empty());
}

TEST_F(ArSceneRouting, InitConfigNamesAreExact) {
    // The name differs from the accepted one only in its first letter, and the flag stays false:
    // member names are matched with their case.
    host.Send("ArNativeMessageReceiver", "OnNativeMessageReceived",
              R"({"Type":6,"canInsertObjects":true})");
    EXPECT_THAT(Inspect(host, "config"), HasSubstr("\"CanInsertAnnotatedObjects\":false"));
}

TEST_F(ArSceneRouting, ConfigMessageSetsTheUsElectricalSymbolsFlagWhateverItsType) {
    // The member is read as IsUsingUsElecticalSymbols and reported as IsUsingUsElectricalSymbols,
    // so the two spellings are not interchangeable. The Type of 42 plays no part in this entry.
    EXPECT_EQ(host.Send("ArManager", "OnConfigMessageReceived",
                        R"({"Type":42,"IsUsingUsElecticalSymbols":true})"),
              ORRIN_OK);
    EXPECT_THAT(Inspect(host, "config"), HasSubstr("\"IsUsingUsElectricalSymbols\":true"));
}

TEST_F(ArSceneRouting, BadTextsWriteOneErrorLineAndChangeNothing) {
    // The brackets balance, so the nesting depth of 10000 is the special thing about this text; it
    // has to end in an ordinary error.
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    // Well formed and with the right types, so its length of over 10 MiB is what gets it refused.
    // It asks for CanInsertObjects, which means that applying it even in part would show in the
    // configuration.
    const std::string huge =
        R"({"Type":6,"CanInsertObjects":true,"Pad":")" + std::string(10 * 1024 * 1024, 'x') + "\"}";
    const std::string cases[] = {
        "not json",
        "[6]",
        "\"text\"",
        R"({"Type":6,"CanInsertObjects":"yes"})",
        R"({"Type":"6"})",
        deep,
        huge,
        "{\"Type\":6,\"CanInsertObjects\":true,\"Id\":\"\xff\xfe\"}",
    };
    // The texts run against the same host one after another, so a change by any of them would also
    // show in the later comparisons.
    const std::string before = Inspect(host, "config");
    for (const std::string& text : cases) {
        host.ClearRecords();
        EXPECT_EQ(host.Send("ArNativeMessageReceiver", "OnNativeMessageReceived", text),
                  ORRIN_ERROR_INVALID_ARGUMENT)
            << text.substr(0, 40);
        EXPECT_EQ(host.Errors().size(), 1u) << text.substr(0, 40);
        EXPECT_EQ(Inspect(host, "config"), before) << text.substr(0, 40);
    }
    // The configuration and translations entries read other shapes; these break every reader.
    const std::string unreadableAnywhere[] = {"not json", "[6]", deep, huge, cases[7]};
    for (const std::string& text : unreadableAnywhere) {
        host.ClearRecords();
        EXPECT_EQ(host.Send("ArManager", "OnConfigMessageReceived", text),
                  ORRIN_ERROR_INVALID_ARGUMENT);
        EXPECT_EQ(host.Send("CaptureProcessManager", "OnTranslationsReady", text),
                  ORRIN_ERROR_INVALID_ARGUMENT);
        // One line from each of the two receivers.
        EXPECT_EQ(host.Errors().size(), 2u) << text.substr(0, 40);
    }
    host.ClearRecords();
    // A number is not accepted for a flag, nor for a translated text. The translations stay empty,
    // so the bad entry is not stored.
    host.Send("ArManager", "OnConfigMessageReceived", R"({"IsUsingUsElecticalSymbols":1})");
    host.Send("CaptureProcessManager", "OnTranslationsReady", R"({"key":7})");
    EXPECT_EQ(host.Errors().size(), 2u) << "members of the wrong type";
    EXPECT_EQ(Inspect(host, "translations"), "{}");
    // Frames after all these refusals show that the module keeps running.
    host.Frames(2);
}

TEST_F(ArSceneRouting, TranslationsArriveThroughTheCaptureProcessManager) {
    EXPECT_EQ(Inspect(host, "translations"), "{}");
    EXPECT_EQ(
        host.Send("CaptureProcessManager", "OnTranslationsReady",
                  R"({"ar_help_aim_on_floor":"Aim at the floor","Capture_StartDoor":"Door"})"),
        ORRIN_OK);
    // The output is sorted by key and not by arrival: capital letters come before small ones, so
    // Capture_StartDoor moves ahead of ar_help_aim_on_floor.
    EXPECT_EQ(Inspect(host, "translations"),
              R"({"Capture_StartDoor":"Door","ar_help_aim_on_floor":"Aim at the floor"})");
}

TEST_F(ArSceneRouting, ArSceneAsksForItsTextsWhenItOpens) {
    // The fixture's own host has already opened the scene and had its records cleared, so the
    // request can only be observed on a new one.
    TestHost fresh;
    fresh.ClearRecords();
    fresh.Send("BootstrapScene", "OnNativeMessageReceived", R"({"Type":100})");
    EXPECT_EQ(fresh.CallsTo("onOrrinLoaded").size(), 1u);
}

TEST_F(ArSceneRouting, UnknownAndForeignTypesOnlyReachTheOnScreenLog) {
    // These types are accepted in the AR scene without effect. That includes 100 and 101, which
    // choose a scene only when sent to the bootstrap receiver.
    for (const char* text : {R"({"Type":7})", R"({"Type":8})", R"({"Type":9})", R"({"Type":10})",
                             R"({"Type":100})", R"({"Type":101})", R"({"Type":-1})"}) {
        EXPECT_EQ(host.Send("ArNativeMessageReceiver", "OnNativeMessageReceived", text), ORRIN_OK);
    }
    EXPECT_EQ(SceneIndex(host), 1);
    EXPECT_TRUE(host.Errors().empty());
    EXPECT_TRUE(host.calls().empty());
}

class SensorSceneRouting : public ::testing::Test {
protected:
    void SetUp() override {
        host.Send("BootstrapScene", "OnNativeMessageReceived", R"({"Type":101})");
        host.ClearRecords();
    }
    TestHost host;
};

TEST_F(SensorSceneRouting, TypeSixIsACameraPoseHereNotAConfiguration) {
    // The same receiver name and Type mean something else in this scene. CanInsertObjects is sent
    // along to show that it is not applied: there is no configuration here, and the query gives
    // null.
    EXPECT_EQ(
        host.Send("ArNativeMessageReceiver", "OnNativeMessageReceived",
                  R"({"Type":6,"cameraPosition":{"x":1,"y":2,"z":3},"CanInsertObjects":true})"),
        ORRIN_OK);
    EXPECT_EQ(Inspect(host, "config"), "null");
    EXPECT_TRUE(host.Errors().empty());
}

TEST_F(SensorSceneRouting, UnreadableSensorMessagesAreDroppedWithOneErrorLine) {
    // The three texts are valid JSON with unsuitable members: a position without z, an array where
    // an object is needed, and text where a number is needed.
    for (const char* text : {R"({"Type":6,"CameraPosition":{"x":1,"y":2}})",
                             R"({"Type":7,"Position":[1,2,3]})", R"({"Type":9,"FovX":"wide"})"}) {
        host.ClearRecords();
        EXPECT_EQ(host.Send("ArNativeMessageReceiver", "OnNativeMessageReceived", text),
                  ORRIN_ERROR_INVALID_ARGUMENT);
        EXPECT_EQ(host.Errors().size(), 1u) << text;
    }
}

TEST_F(SensorSceneRouting, TranslationsArriveThroughTheSensorCaptureManager) {
    // The sensor scene takes translations through a different receiver than the AR scene, but they
    // end up under the same query.
    EXPECT_EQ(host.Send("SensorCaptureManager", "OnTranslationsReady", R"({"a":"A"})"), ORRIN_OK);
    EXPECT_EQ(Inspect(host, "translations"), R"({"a":"A"})");
}

TEST(InspectTest, UnknownQueryAndNullArgumentsAreRefusedWithOneErrorLine) {
    TestHost host;
    const char* json = "untouched";
    EXPECT_EQ(orrin_inspect(host.module(), "nonsense", &json), ORRIN_ERROR_NOT_FOUND);
    // A refused query leaves the caller's pointer as it was, so its old value must not be taken
    // for an answer.
    EXPECT_STREQ(json, "untouched");
    EXPECT_EQ(orrin_inspect(host.module(), nullptr, &json), ORRIN_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(orrin_inspect(host.module(), "scene", nullptr), ORRIN_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(orrin_inspect(nullptr, "scene", &json), ORRIN_ERROR_INVALID_ARGUMENT);
    // Four calls were refused but three lines are expected: the call with a null module has no
    // host to write to.
    EXPECT_EQ(host.Errors().size(), 3u);
    // The refused calls leave the module usable. It is still in the bootstrap scene, where no
    // configuration exists yet.
    EXPECT_EQ(Inspect(host, "scene"), R"({"index":0,"name":"Bootstrap"})");
    EXPECT_EQ(Inspect(host, "config"), "null");
}

}  // namespace
}  // namespace orrin
