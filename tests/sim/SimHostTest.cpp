// The simulated host: what it records, and how it answers the module — always after the
// module's call has returned.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <simdjson.h>

#include <set>
#include <string>

#include "orrin/orrin.h"
#include "sim/ModuleView.h"
#include "sim/SimAssets.h"
#include "sim/SimHost.h"
#include "support/TestHost.h"

namespace orrin::sim {
namespace {

// Runs a live module against SimHost and checks both what the host records and when it answers.
// The fixture hands the host's callbacks to orrin_create, so calls made during creation already
// land in the shared transcript. A test then sends the first message, shows the host a hand-made
// CaptureView through Watch, and calls Turn with a time of its choosing, which is when due answers
// go out. Counters such as helpAnswers and the transcript's entries show the outcome. Times are
// plain arguments, so no test waits for a clock.
class SimHostTest : public ::testing::Test {
protected:
    SimHostTest() : host(transcript, SimAssets::EnglishTranslations()) {
        orrin_options options = ORRIN_OPTIONS_INIT;
        options.data_dir = dir.c_str();
        options.screen_width = 1080;
        options.screen_height = 1920;
        module = orrin_create(&options, &host.callbacks());
    }
    ~SimHostTest() override { orrin_destroy(module); }

    std::string Inspect(const char* query) {
        // Stays null when the inspection gives no text; the check below then returns an empty
        // string, since building a std::string from a null pointer is undefined.
        const char* json = nullptr;
        EXPECT_EQ(orrin_inspect(module, query, &json), ORRIN_OK);
        return json != nullptr ? json : "";
    }

    // The order of these fields matters: dir takes its path from dataDir, and host is built on
    // transcript. The destructor body destroys the module before any field goes, so the host is
    // still alive if the module calls it while closing.
    testing::TempDir dataDir;
    const std::string dir = dataDir.str();
    Transcript transcript;
    SimHost host;
    orrin_module* module = nullptr;
};

TEST_F(SimHostTest, TranslationsWaitForTheCaptureSceneAndCoverEveryKeyAskedFor) {
    ASSERT_EQ(transcript.CallsTo("onOrrinLoaded").size(), 1u) << "asked during orrin_create";
    host.Turn(module, 0.0);
    EXPECT_EQ(host.translationsDelivered(), 0) << "the first scene takes no texts";

    ASSERT_EQ(host.SendFirstMessage(module), ORRIN_OK);
    host.Turn(module, 0.1);
    EXPECT_EQ(host.translationsDelivered(), 1);
    EXPECT_THAT(Inspect("translations"),
                ::testing::HasSubstr(R"("ar_help_aim_on_floor":"Aim at the floor")"));
    EXPECT_TRUE(host.errors().empty()) << "no answer came from inside a callback";

    // Every key either scene asks for has its English text.
    simdjson::dom::parser parser;
    simdjson::dom::array keys;
    const std::string asked = transcript.CallsTo("onOrrinLoaded").front()->args.at(0).text;
    ASSERT_EQ(parser.parse(asked).get_array().get(keys), simdjson::SUCCESS);
    // A second parser is needed because a simdjson parser owns the document it last parsed;
    // reusing the first would invalidate keys while the loop below still walks it.
    simdjson::dom::parser englishParser;
    simdjson::dom::object english;
    const simdjson::padded_string text(SimAssets::EnglishTranslations());
    ASSERT_EQ(englishParser.parse(text).get_object().get(english), simdjson::SUCCESS);
    size_t count = 0;
    for (simdjson::dom::element key : keys) {
        std::string_view name;
        ASSERT_EQ(key.get_string().get(name), simdjson::SUCCESS);
        std::string_view translated;
        EXPECT_EQ(english[name].get_string().get(translated), simdjson::SUCCESS) << name;
        EXPECT_FALSE(translated.empty()) << name;
        ++count;
    }
    EXPECT_GT(count, 20u);
    EXPECT_TRUE(host.untranslatedKeys().empty());
}

TEST_F(SimHostTest, AHelpAskedForIsReportedClosedOnceAMomentLater) {
    ASSERT_EQ(host.SendFirstMessage(module), ORRIN_OK);
    CaptureView capture;
    capture.present = true;
    capture.hasHostHelp = true;
    capture.hostHelpType = "FIRST_CAPTURE";
    capture.hostHelpShown = true;

    host.Watch(capture, 10.0);
    host.Turn(module, 10.5);
    EXPECT_EQ(host.helpAnswers(), 0) << "the user reads it first";
    // The wait counts from the Watch that first saw the help, at 10.0. Half a second was too
    // early, and exactly kHelpSeconds is enough.
    host.Turn(module, 10.0 + SimHost::kHelpSeconds);
    EXPECT_EQ(host.helpAnswers(), 1);

    host.Watch(capture, 12.0);  // still shown: it was answered already
    host.Turn(module, 20.0);
    EXPECT_EQ(host.helpAnswers(), 1);

    capture.hostHelpType = "SET_HEIGHT";  // another help
    host.Watch(capture, 21.0);
    host.Turn(module, 22.0);
    EXPECT_EQ(host.helpAnswers(), 2);

    capture.hostHelpShown = false;  // hidden, then the same help again
    host.Watch(capture, 23.0);
    capture.hostHelpShown = true;
    host.Watch(capture, 24.0);
    host.Turn(module, 25.0);
    EXPECT_EQ(host.helpAnswers(), 3);

    capture.hostHelpType = "AIM_FEET";  // a help hidden before its moment is not answered
    host.Watch(capture, 26.0);
    // Gone at 26.5, half a second after it appeared, which is still inside the waiting time; the
    // Turn at 30.0 must find nothing left to answer.
    capture.hasHostHelp = false;
    host.Watch(capture, 26.5);
    host.Turn(module, 30.0);
    EXPECT_EQ(host.helpAnswers(), 3);
    EXPECT_TRUE(host.errors().empty());
}

TEST_F(SimHostTest, CloseRoomIsTakenAndEveryCallRecordedInOrder) {
    ASSERT_EQ(host.SendFirstMessage(module), ORRIN_OK);
    host.Turn(module, 0.0);
    orrin_frame(module, 1.0f / 60.0f);
    EXPECT_FALSE(host.roomHandedOver());
    // Leaving without corners hands over the empty text.
    ASSERT_EQ(orrin_send_message(module, "CaptureProcessManager", "OnExitClick", ""), ORRIN_OK);
    EXPECT_TRUE(host.roomHandedOver());
    EXPECT_EQ(host.roomJson(), "");
    const auto& entries = transcript.entries();
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[0].method, "onOrrinLoaded");
    // The second onOrrinLoaded comes after creation, which by itself makes just one such call.
    EXPECT_EQ(entries[1].method, "onOrrinLoaded");
    EXPECT_EQ(entries.back().method, "closeRoom");
    ASSERT_EQ(entries.back().args.size(), 1u);
    EXPECT_EQ(entries.back().args[0].kind, ORRIN_VALUE_STRING);
}

}  // namespace
}  // namespace orrin::sim
