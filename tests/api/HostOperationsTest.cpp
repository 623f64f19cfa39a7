// What a host can reach with orrin_send_message, what it is told back, and the hints a
// development build gives a host's developers about texts the protocol lets pass silently.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "capture/CaptureProcessManager.h"
#include "orrin/orrin.h"
#include "platform/math/Quat.h"
#include "support/CaptureDriver.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

using testing::CaptureDriver;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using testing::TestHost;

// Takes a new look at the capture on each call, so the result is the state at that moment and not
// one remembered from before.
std::string State(CaptureDriver& capture) {
    return capture.Capture().state;
}

// The operations the host may use return ORRIN_OK and add no error line. The others exist inside
// the module but are answered as if they did not, each with one error line.
TEST(HostOperationsTest, OnlyTheHostOperationsOfTheArCaptureAreReachable) {
    struct Case {
        const char* object;
        const char* operation;
        const char* text;
        int32_t status;
    };
    // IsUsingUsElecticalSymbols is the spelling that the protocol reads. The regular spelling is
    // an unknown member and gets a warning in the tests further down, so correcting it here would
    // break the message.
    const Case cases[] = {
        {"ArNativeMessageReceiver", "OnNativeMessageReceived", R"({"Type":3})", ORRIN_OK},
        {"ArManager", "OnConfigMessageReceived", R"({"IsUsingUsElecticalSymbols":true})", ORRIN_OK},
        {"CaptureProcessManager", "OnTranslationsReady", R"({"a":"A"})", ORRIN_OK},
        // Reached from inside only: by the receiver, by the capture's own controls.
        {"ArManager", "OnNativeMessageReceived", R"({"Type":4})", ORRIN_ERROR_NOT_FOUND},
        {"ArManager", "Log", "text", ORRIN_ERROR_NOT_FOUND},
        {"ArManager", "OnDebugCornersClick", "", ORRIN_ERROR_NOT_FOUND},
        {"CaptureProcessManager", "Undo", "", ORRIN_ERROR_NOT_FOUND},
        {"CaptureProcessManager", "FinishCapture", "", ORRIN_ERROR_NOT_FOUND},
        {"CaptureProcessManager", "OnRoomClosed", "", ORRIN_ERROR_NOT_FOUND},
    };
    TestHost host;
    CaptureDriver capture(host);
    capture.OpenArCapture();
    host.ClearRecords();
    for (const Case& c : cases) {
        // The error lines pile up over the loop, so each case is measured against the count just
        // before it.
        const size_t errorsBefore = host.Errors().size();
        EXPECT_EQ(host.Send(c.object, c.operation, c.text), c.status)
            << c.object << "." << c.operation;
        EXPECT_EQ(host.Errors().size(), errorsBefore + (c.status == ORRIN_OK ? 0 : 1))
            << c.object << "." << c.operation;
    }
    // Had Undo, FinishCapture or OnRoomClosed been reached in spite of the returned code, the
    // capture could have moved on or told the host to close the room.
    EXPECT_EQ(State(capture), "Init");
    EXPECT_THAT(host.CallsTo("closeRoom"), IsEmpty());
}

TEST(HostOperationsTest, TheExitIsTakenOnceAndRefusedAfterTheCaptureHasEnded) {
    TestHost host;
    CaptureDriver capture(host);
    capture.OpenArCapture();
    EXPECT_EQ(host.Send("CaptureProcessManager", "OnExitClick", ""), ORRIN_OK);
    // The size is asserted first because the next line reads element 0, which must exist.
    ASSERT_THAT(host.CallsTo("closeRoom"), SizeIs(1));
    EXPECT_EQ(host.CallsTo("closeRoom")[0].args[0].string, "") << "no room below three corners";

    // Clearing the records makes the checks below speak of the second exit only. It must return
    // the state error and log one line, and above all not call closeRoom again, since the host has
    // already been told to close.
    host.ClearRecords();
    EXPECT_EQ(host.Send("CaptureProcessManager", "OnExitClick", ""), ORRIN_ERROR_INVALID_STATE);
    EXPECT_THAT(host.Errors(), SizeIs(1));
    EXPECT_THAT(host.CallsTo("closeRoom"), IsEmpty());
}

TEST(HostOperationsTest, ClosingTheRoomOutsideTheCornerStepOrWithoutALoopChangesNothing) {
    TestHost host;
    CaptureDriver capture(host);
    capture.OpenArCapture();
    auto closeRoom = [&] {
        capture.Inside([] { CaptureProcessManager::Instance()->OnRoomClosed(); });
    };

    host.ClearRecords();
    closeRoom();  // still looking for the floor
    EXPECT_THAT(host.Errors(), SizeIs(1));
    EXPECT_EQ(State(capture), "Init");

    capture.AddFloor();
    ASSERT_TRUE(capture.AddCornerAt(0.0f, 1.0f));
    ASSERT_TRUE(capture.AddCornerAt(2.0f, 1.0f));
    host.ClearRecords();
    closeRoom();  // two corners are no loop
    EXPECT_THAT(host.Errors(), SizeIs(1));
    EXPECT_EQ(State(capture), "Corners");
    EXPECT_EQ(capture.Capture().walls.size(), 1u);
    EXPECT_THAT(host.CallsTo("sendAnalyticsEvent"), IsEmpty());
}

// Where a capture can stand when a host message arrives.
enum class Stage { Bootstrap, Init, Corners, Height, Windoors, Ended, SensorCapture };

const char* StageName(Stage stage) {
    switch (stage) {
        case Stage::Bootstrap:
            return "Bootstrap";
        case Stage::Init:
            return "Init";
        case Stage::Corners:
            return "Corners";
        case Stage::Height:
            return "Height";
        case Stage::Windoors:
            return "Windoors";
        case Stage::Ended:
            return "Ended";
        case Stage::SensorCapture:
            return "SensorCapture";
    }
    return "";
}

// Drives a fresh capture to `stage` through the C interface and the capture's own controls.
void Reach(TestHost& host, CaptureDriver& capture, Stage stage) {
    if (stage == Stage::Bootstrap) {
        return;
    }
    if (stage == Stage::SensorCapture) {
        ASSERT_EQ(host.Send("BootstrapScene", "OnNativeMessageReceived", R"({"Type":101})"),
                  ORRIN_OK);
        host.Frames(1);
        return;
    }
    capture.OpenArCapture();
    if (stage == Stage::Init) {
        return;
    }
    if (stage == Stage::Ended) {
        ASSERT_EQ(host.Send("CaptureProcessManager", "OnExitClick", ""), ORRIN_OK);
        return;
    }
    capture.AddFloor();
    const std::pair<float, float> corners[] = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
    for (const auto& [x, z] : corners) {
        ASSERT_TRUE(capture.AddCornerAt(x, z));
        if (stage == Stage::Corners) {
            return;  // one corner is enough: the step has something to hand over
        }
    }
    capture.AimAtFloor(1.05f, 1.0f);
    ASSERT_EQ(orrin_press(host.module(), "CloseRoomButton"), ORRIN_OK);
    capture.Frames(30);
    ASSERT_EQ(State(capture), "Height");
    if (stage == Stage::Height) {
        return;
    }
    orrin_press(host.module(), "HeightFirstUseCloseButton");
    capture.Frames(30);
    capture.SetCamera({2.0f, CaptureDriver::kFloorY + 2.5f, 2.0f}, platform::Quat::identity());
    capture.Frames(10);
    ASSERT_EQ(orrin_press(host.module(), "SetHeightButton"), ORRIN_OK);
    capture.Frames(10);
    ASSERT_EQ(State(capture), "Windoors");
}

// Every refusal leaves the capture exactly as it was and hands the host nothing: the operations
// the capture's own controls reach are never a host's, in any state, nor are the operations of
// a scene that is not open; and an exit is refused once the capture has ended.
TEST(HostOperationsTest, EveryStateRefusesWhatItMustAndHandsNothingOver) {
    struct Operation {
        const char* object;
        const char* operation;
        const char* text;
    };
    const Operation inner[] = {
        {"CaptureProcessManager", "FinishCapture", ""},
        {"CaptureProcessManager", "OnRoomClosed", ""},
        {"CaptureProcessManager", "Undo", ""},
        {"ArManager", "OnNativeMessageReceived", R"({"Type":4})"},
        {"ArManager", "OnDebugCornersClick", ""},
        {"SensorCaptureManager", "OnAddCornerClick", ""},
    };
    struct Case {
        Stage stage;
        std::vector<std::pair<Operation, int32_t>> refused;  // beyond the inner operations
    };
    const Operation first = {"BootstrapScene", "OnNativeMessageReceived", R"({"Type":100})"};
    const Operation arExit = {"CaptureProcessManager", "OnExitClick", ""};
    const Operation arTexts = {"CaptureProcessManager", "OnTranslationsReady", R"({"a":"A"})"};
    const Operation sensorExit = {"SensorCaptureManager", "OnExitClick", ""};
    const Operation sensorTexts = {"SensorCaptureManager", "OnTranslationsReady", R"({"a":"A"})"};
    const Operation message = {"ArNativeMessageReceiver", "OnNativeMessageReceived",
                               R"({"Type":3})"};
    const Operation config = {"ArManager", "OnConfigMessageReceived", "{}"};
    const std::vector<std::pair<Operation, int32_t>> arCapture = {
        {first, ORRIN_ERROR_NOT_FOUND},
        {sensorExit, ORRIN_ERROR_NOT_FOUND},
        {sensorTexts, ORRIN_ERROR_NOT_FOUND}};
    std::vector<std::pair<Operation, int32_t>> ended = arCapture;
    ended.push_back({arExit, ORRIN_ERROR_INVALID_STATE});
    const Case cases[] = {
        {Stage::Bootstrap,
         {{arExit, ORRIN_ERROR_NOT_FOUND},
          {arTexts, ORRIN_ERROR_NOT_FOUND},
          {sensorExit, ORRIN_ERROR_NOT_FOUND},
          {message, ORRIN_ERROR_NOT_FOUND},
          {config, ORRIN_ERROR_NOT_FOUND}}},
        {Stage::Init, arCapture},
        {Stage::Corners, arCapture},
        {Stage::Height, arCapture},
        {Stage::Windoors, arCapture},
        {Stage::Ended, ended},
        {Stage::SensorCapture,
         {{first, ORRIN_ERROR_NOT_FOUND},
          {arExit, ORRIN_ERROR_NOT_FOUND},
          {arTexts, ORRIN_ERROR_NOT_FOUND},
          {config, ORRIN_ERROR_NOT_FOUND}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(StageName(c.stage));
        TestHost host;
        CaptureDriver capture(host);
        Reach(host, capture, c.stage);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        std::vector<std::pair<Operation, int32_t>> refused = c.refused;
        for (const Operation& operation : inner) {
            refused.push_back({operation, ORRIN_ERROR_NOT_FOUND});
        }
        const auto snapshot = [&] {
            const char* json = nullptr;
            orrin_inspect(host.module(), "capture", &json);
            return std::string(json != nullptr ? json : "");
        };
        const std::string before = snapshot();
        host.ClearRecords();
        for (const auto& [operation, status] : refused) {
            SCOPED_TRACE(std::string(operation.object) + "." + operation.operation);
            const size_t errorsBefore = host.Errors().size();
            EXPECT_EQ(host.Send(operation.object, operation.operation, operation.text), status);
            EXPECT_EQ(host.Errors().size(), errorsBefore + 1);
        }
        EXPECT_EQ(snapshot(), before);
        // Nor does anything follow in the frames after.
        host.Frames(30);
        EXPECT_THAT(host.CallsTo("closeRoom"), IsEmpty());
        EXPECT_THAT(host.CallsTo("sendAnalyticsEvent"), IsEmpty());
    }
}

// The warnings of a development build, and the silence of a release build, for the same texts.
struct WarningCase {
    const char* what;
    const char* object;
    const char* operation;
    const char* text;
    const char* warning;  // a part of the one warning line, or nullptr for none
};

// The parameter is true for a development build and false for a release build. Every test of this
// fixture therefore runs twice with the same texts.
class ProtocolWarnings : public ::testing::TestWithParam<bool> {
protected:
    static std::vector<std::string> Warnings(TestHost& host) {
        return host.Lines(ORRIN_LOG_WARNING);
    }

    // Sends one message and looks only at the warnings that this message caused. A release build
    // must give none for any case, and a development build exactly one for a case that names a
    // text, and none for the others.
    void Check(TestHost& host, const WarningCase& c) {
        host.ClearRecords();
        host.Send(c.object, c.operation, c.text);
        const bool development = GetParam();
        if (c.warning == nullptr || !development) {
            EXPECT_THAT(Warnings(host), IsEmpty()) << c.what;
            return;
        }
        // A failed assertion leaves only this function, so the caller's loop still goes on to its
        // other cases. It also keeps the next line from reading an element that is not there.
        ASSERT_THAT(Warnings(host), SizeIs(1)) << c.what;
        EXPECT_THAT(Warnings(host)[0], HasSubstr(c.warning)) << c.what;
    }
};

TEST_P(ProtocolWarnings, NameTheMessageTypeOrMemberThatNothingReads) {
    const bool development = GetParam();
    // The kind of build is an option, so it has to be set before the module is created. TestHost
    // takes a function for this.
    TestHost host([&](orrin_options& options) { options.development_build = development; });
    // This message does more than cause a warning: no other start message is sent, and the cases
    // below find the receiver and manager of the AR capture. The warning is a hint and does not
    // stop the start.
    const WarningCase first = {"not a first message", "BootstrapScene", "OnNativeMessageReceived",
                               R"({"Type":5})", "message type 5 is not a first message"};
    Check(host, first);

    // All cases run in this order on one module, so what a message changes stays in force for the
    // next. Two unknown members share a single warning that names both in the order they were
    // sent. Id and Timestamp are accepted beside Type, and a message without a Type gets a hint at
    // the operation for translations.
    const WarningCase cases[] = {
        {"misspelt member of type 6", "ArNativeMessageReceiver", "OnNativeMessageReceived",
         R"({"Type":6,"IsLidarcompatible":true})", "\"IsLidarcompatible\""},
        {"two unknown members at once", "ArNativeMessageReceiver", "OnNativeMessageReceived",
         R"({"Type":1,"HasDetectedSomething":false,"Top":1,"Bottom":2})", "\"Top\", \"Bottom\""},
        {"unknown member of a bare message", "ArNativeMessageReceiver", "OnNativeMessageReceived",
         R"({"Type":3,"Metric":false})", "\"Metric\""},
        {"sensor type in the AR capture", "ArNativeMessageReceiver", "OnNativeMessageReceived",
         R"({"Type":7})", "belongs to the sensor capture"},
        {"no type at all", "ArNativeMessageReceiver", "OnNativeMessageReceived", R"({"a":"A"})",
         "OnTranslationsReady"},
        {"unknown type", "ArNativeMessageReceiver", "OnNativeMessageReceived", R"({"Type":42})",
         "message type 42"},
        {"misspelt configuration", "ArManager", "OnConfigMessageReceived",
         R"({"IsUsingUsElectricalSymbols":true})", "\"IsUsingUsElectricalSymbols\""},
        {"a message exactly right", "ArNativeMessageReceiver", "OnNativeMessageReceived",
         R"({"Id":"a","Timestamp":1.5,"Type":4})", nullptr},
        {"translations may hold any key", "CaptureProcessManager", "OnTranslationsReady",
         R"({"Type":"x","anything":"y"})", nullptr},
    };
    // The cases are checked after the first message because they need the objects which that
    // message brings in.
    for (const WarningCase& c : cases) {
        Check(host, c);
    }
}

TEST_P(ProtocolWarnings, TheSensorCaptureNamesWhatItDoesNotAct) {
    const bool development = GetParam();
    TestHost host([&](orrin_options& options) { options.development_build = development; });
    host.Send("BootstrapScene", "OnNativeMessageReceived", R"({"Type":101})");
    const WarningCase cases[] = {
        {"AR type in the sensor capture", "ArNativeMessageReceiver", "OnNativeMessageReceived",
         R"({"Type":3})", "message type 3 is not a message of the sensor capture"},
        {"the host's exit, taken", "SensorCaptureManager", "OnExitClick", "", nullptr},
        // Sensor messages are read tolerantly: other spellings are not mistakes there.
        {"tolerant reading", "ArNativeMessageReceiver", "OnNativeMessageReceived",
         R"({"Type":6,"cameraPosition":null,"Extra":1})", nullptr},
    };
    for (const WarningCase& c : cases) {
        Check(host, c);
    }
}

// The names replace the running numbers in the test output, so a failure says at once which kind
// of build it belongs to.
INSTANTIATE_TEST_SUITE_P(Builds, ProtocolWarnings, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Development" : "Release"; });

}  // namespace
}  // namespace orrin
