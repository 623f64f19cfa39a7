// The texts hand-shake as the host guide states it, through the C interface only: which
// "onOrrinLoaded" calls a host gets and when, where the texts go in each scene, and what the
// module makes of texts sent too early, twice, with extra keys or in a shape it cannot read.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <simdjson.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "orrin/orrin.h"
#include "support/ModuleSnapshot.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using testing::ModuleSnapshot;
using ::testing::Not;
using ::testing::SizeIs;
using testing::TestHost;
using testing::UiElement;

std::string Translations(TestHost& host) {
    return ModuleSnapshot::Text(host.module(), "translations");
}

// The keys of one "onOrrinLoaded" call: its single argument, a JSON array of texts.
std::vector<std::string> Keys(const TestHost::Call& call) {
    std::vector<std::string> keys;
    // A wrong argument count is recorded here without stopping the helper, so the guard below
    // returns an empty list. A single argument that is not a string gives the same empty list with
    // no failure of its own; the callers' Contains checks then fail.
    EXPECT_EQ(call.args.size(), 1u);
    if (call.args.size() != 1 || call.args[0].kind != ORRIN_VALUE_STRING) {
        return keys;
    }
    simdjson::dom::parser parser;
    simdjson::dom::array array;
    EXPECT_EQ(parser.parse(call.args[0].string).get_array().get(array), simdjson::SUCCESS);
    for (simdjson::dom::element key : array) {
        // Copied, because the parser owns the text that simdjson's views point into and it dies
        // with this function.
        keys.emplace_back(std::string_view(key.get_string().value()));
    }
    return keys;
}

// The text of one interface element of the "ui" snapshot, or "(absent)".
std::string UiText(TestHost& host, const std::string& name) {
    const std::optional<UiElement> element = ModuleSnapshot::Ui(host.module()).Find(name);
    // Three outcomes stay apart: an element that is missing gives "(absent)", one without a text
    // gives "(null)", and the rest give their text, which may be empty.
    return element ? element->text.value_or("(null)") : "(absent)";
}

class HostGuideTextsTest : public ::testing::Test {
protected:
    int32_t OpenCapture(const char* type) {
        // Drops what module creation recorded, its "onOrrinLoaded" among it, so that a test counts
        // only the calls and errors this message causes.
        host.ClearRecords();
        return host.Send("BootstrapScene", "OnNativeMessageReceived", type);
    }
    int32_t SendTexts(const char* receiver, const char* texts) {
        return host.Send(receiver, "OnTranslationsReady", texts);
    }

    // Built anew for each test. The module exists once the fixture does, so a test can read the
    // creation-time calls before it sends anything.
    TestHost host;
};

TEST_F(HostGuideTextsTest, CreateAsksOnceForTheKeysOfBothCaptures) {
    const auto loaded = host.CallsTo("onOrrinLoaded");
    ASSERT_THAT(loaded, SizeIs(1));
    const std::vector<std::string> keys = Keys(loaded[0]);
    EXPECT_THAT(keys, Contains("ar_exit_confirm_message"));  // the AR capture's
    EXPECT_THAT(keys, Contains("FirstCornerHelp"));          // the sensor capture's
    // Contains would be satisfied by a repeated key as well, so the exact count is what proves
    // that the two captures' lists were merged.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "DuplicateCorner"), 1) << "a shared key once";
}

TEST_F(HostGuideTextsTest, TheFirstSceneTakesNoTexts) {
    for (const char* receiver :
         {"CaptureProcessManager", "SensorCaptureManager", "BootstrapScene"}) {
        // Cleared for each receiver, so that the single error expected below belongs to this send
        // and does not add up over the three.
        host.ClearRecords();
        EXPECT_EQ(SendTexts(receiver, R"({"DuplicateCorner":"Already here"})"),
                  ORRIN_ERROR_NOT_FOUND)
            << receiver;
        EXPECT_THAT(host.Errors(), SizeIs(1)) << receiver;
    }
    ASSERT_EQ(OpenCapture(R"({"Type":100})"), ORRIN_OK);
    // The refused texts were not put aside for later: the capture opened afterwards starts with an
    // empty map.
    EXPECT_EQ(Translations(host), "{}");
}

TEST_F(HostGuideTextsTest, TheArCaptureAsksAgainForItsOwnKeysWhileItOpens) {
    ASSERT_EQ(OpenCapture(R"({"Type":100})"), ORRIN_OK);
    // Made during the first message's orrin_send_message, so answered after it returned.
    const auto loaded = host.CallsTo("onOrrinLoaded");
    ASSERT_THAT(loaded, SizeIs(1));
    const std::vector<std::string> keys = Keys(loaded[0]);
    EXPECT_THAT(keys, Contains("ar_exit_confirm_message"));
    // The request made at creation held this sensor key too, so its absence shows a new, narrower
    // list and not the first one repeated.
    EXPECT_THAT(keys, Not(Contains("FirstCornerHelp")));

    EXPECT_EQ(SendTexts("CaptureProcessManager", R"({"DuplicateCorner":"Already here"})"),
              ORRIN_OK);
    EXPECT_EQ(Translations(host), R"({"DuplicateCorner":"Already here"})");
    EXPECT_THAT(host.Errors(), IsEmpty());
}

TEST_F(HostGuideTextsTest, LabelsShowTheTextsAndAnUntranslatedKeyShowsAsItself) {
    ASSERT_EQ(OpenCapture(R"({"Type":100})"), ORRIN_OK);
    ASSERT_EQ(SendTexts("CaptureProcessManager",
                        R"({"ar_warning_floor_too_uniform_title":"Floor not found"})"),
              ORRIN_OK);
    host.Frames(1);
    // One frame of 11 seconds passes the ten-second limit in a single step.
    host.Frames(1, 11.0f);  // ten seconds without full tracking bring the floor warning
    EXPECT_EQ(UiText(host, "WarningTitle"), "Floor not found");
    // The map sent above had the title but not this key, so the label falls back to the key.
    EXPECT_EQ(UiText(host, "WarningText"), "ar_warning_floor_too_uniform_message");
}

TEST_F(HostGuideTextsTest, ASecondMapOnlyAddsWhatTheFirstLackedAndExtraKeysAreKept) {
    ASSERT_EQ(OpenCapture(R"({"Type":100})"), ORRIN_OK);
    EXPECT_EQ(SendTexts("CaptureProcessManager", R"({"DuplicateCorner":"First","not_asked":"N"})"),
              ORRIN_OK);
    EXPECT_EQ(SendTexts("CaptureProcessManager",
                        R"({"DuplicateCorner":"Second","Capture_StartDoor":"S"})"),
              ORRIN_OK);
    // "DuplicateCorner" came twice and keeps "First", while "Capture_StartDoor" was still free and
    // is added. The snapshot is compared as text, with its keys in byte order and not in order of
    // arrival.
    EXPECT_EQ(Translations(host),
              R"({"Capture_StartDoor":"S","DuplicateCorner":"First","not_asked":"N"})");
}

TEST_F(HostGuideTextsTest, AnEmptyMapLeavesRoomForTheNextOneWhole) {
    ASSERT_EQ(OpenCapture(R"({"Type":100})"), ORRIN_OK);
    // An empty map is accepted, yet it must not count as the first answer in a way that blocks the
    // next one.
    EXPECT_EQ(SendTexts("CaptureProcessManager", "{}"), ORRIN_OK);
    EXPECT_EQ(SendTexts("CaptureProcessManager", R"({"DuplicateCorner":"Here"})"), ORRIN_OK);
    EXPECT_EQ(Translations(host), R"({"DuplicateCorner":"Here"})");
}

TEST_F(HostGuideTextsTest, AnUnreadableMapIsRefusedWhole) {
    ASSERT_EQ(OpenCapture(R"({"Type":100})"), ORRIN_OK);
    // In order: a number beside a good text, an array at the root, a text that is not JSON, and a
    // null value. The first shows that the good entry is not kept when its neighbour is refused.
    for (const char* texts : {R"({"DuplicateCorner":"Here","count":3})", R"(["DuplicateCorner"])",
                              "DuplicateCorner=Here", R"({"DuplicateCorner":null})"}) {
        host.ClearRecords();
        EXPECT_EQ(SendTexts("CaptureProcessManager", texts), ORRIN_ERROR_INVALID_ARGUMENT) << texts;
        EXPECT_THAT(host.Errors(), SizeIs(1)) << texts;
        EXPECT_EQ(Translations(host), "{}") << texts;
    }
}

TEST_F(HostGuideTextsTest, TheSensorCaptureAsksForItsTextsOnceItIsOpen) {
    ASSERT_EQ(OpenCapture(R"({"Type":101})"), ORRIN_OK);
    ASSERT_THAT(host.CallsTo("onOrrinLoaded"), SizeIs(1));
    EXPECT_THAT(host.CallsTo("onOrrinLoaded")[0].args.at(0).string,
                ::testing::HasSubstr("WrongSequence_DoNotStartAWallAfterClosingADoor"));
    EXPECT_EQ(SendTexts("CaptureProcessManager", R"({"FirstCornerHelp":"Measure"})"),
              ORRIN_ERROR_NOT_FOUND);
    EXPECT_EQ(SendTexts("SensorCaptureManager", R"({"FirstCornerHelp":"Measure"})"), ORRIN_OK);
    EXPECT_EQ(Translations(host), R"({"FirstCornerHelp":"Measure"})");
}

TEST_F(HostGuideTextsTest, AnAnswerFromInsideTheCallIsRefused) {
    // Starts as ORRIN_OK so that the test also fails if the callback never runs.
    int32_t inside = ORRIN_OK;
    host.onCall = [&](const TestHost::Call& call) {
        if (call.method == "onOrrinLoaded") {
            inside = orrin_send_message(host.module(), "CaptureProcessManager",
                                        "OnTranslationsReady", R"({"DuplicateCorner":"Here"})");
        }
    };
    ASSERT_EQ(OpenCapture(R"({"Type":100})"), ORRIN_OK);
    EXPECT_EQ(inside, ORRIN_ERROR_REENTRANT);
    // The refused answer left nothing behind, so a host has to send its texts again once the outer
    // call has returned.
    EXPECT_EQ(Translations(host), "{}");
}

}  // namespace
}  // namespace orrin
