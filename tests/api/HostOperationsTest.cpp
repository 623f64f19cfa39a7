// What a host can reach with orrin_send_message, what it is told back, and the hints a
// development build gives a host's developers about texts the protocol lets pass silently.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/CaptureProcessManager.h"
#include "orrin/orrin.h"
#include "support/CaptureDriver.h"
#include "support/TestHost.h"

namespace orrin {
namespace {

using testing::CaptureDriver;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using testing::TestHost;

std::string State(CaptureDriver& capture) {
    return capture.Capture().state;
}

TEST(HostOperationsTest, OnlyTheHostOperationsOfTheArCaptureAreReachable) {
    struct Case {
        const char* object;
        const char* operation;
        const char* text;
        int32_t status;
    };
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
        const size_t errorsBefore = host.Errors().size();
        EXPECT_EQ(host.Send(c.object, c.operation, c.text), c.status)
            << c.object << "." << c.operation;
        EXPECT_EQ(host.Errors().size(), errorsBefore + (c.status == ORRIN_OK ? 0 : 1))
            << c.object << "." << c.operation;
    }
    EXPECT_EQ(State(capture), "Init");
    EXPECT_THAT(host.CallsTo("closeRoom"), IsEmpty());
}

TEST(HostOperationsTest, TheExitIsTakenOnceAndRefusedAfterTheCaptureHasEnded) {
    TestHost host;
    CaptureDriver capture(host);
    capture.OpenArCapture();
    EXPECT_EQ(host.Send("CaptureProcessManager", "OnExitClick", ""), ORRIN_OK);
    ASSERT_THAT(host.CallsTo("closeRoom"), SizeIs(1));
    EXPECT_EQ(host.CallsTo("closeRoom")[0].args[0].string, "") << "no room below three corners";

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

// The warnings of a development build, and the silence of a release build, for the same texts.
struct WarningCase {
    const char* what;
    const char* object;
    const char* operation;
    const char* text;
    const char* warning;  // a part of the one warning line, or nullptr for none
};

class ProtocolWarnings : public ::testing::TestWithParam<bool> {
protected:
    static std::vector<std::string> Warnings(TestHost& host) {
        return host.Lines(ORRIN_LOG_WARNING);
    }

    void Check(TestHost& host, const WarningCase& c) {
        host.ClearRecords();
        host.Send(c.object, c.operation, c.text);
        const bool development = GetParam();
        if (c.warning == nullptr || !development) {
            EXPECT_THAT(Warnings(host), IsEmpty()) << c.what;
            return;
        }
        ASSERT_THAT(Warnings(host), SizeIs(1)) << c.what;
        EXPECT_THAT(Warnings(host)[0], HasSubstr(c.warning)) << c.what;
    }
};

TEST_P(ProtocolWarnings, NameTheMessageTypeOrMemberThatNothingReads) {
    const bool development = GetParam();
    TestHost host([&](orrin_options& options) { options.development_build = development; });
    const WarningCase first = {"not a first message", "BootstrapScene", "OnNativeMessageReceived",
                               R"({"Type":5})", "message type 5 is not a first message"};
    Check(host, first);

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
        {"exit with nothing behind it yet", "SensorCaptureManager", "OnExitClick", "",
         "does nothing"},
        // Sensor messages are read tolerantly: other spellings are not mistakes there.
        {"tolerant reading", "ArNativeMessageReceiver", "OnNativeMessageReceived",
         R"({"Type":6,"cameraPosition":null,"Extra":1})", nullptr},
    };
    for (const WarningCase& c : cases) {
        Check(host, c);
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, ProtocolWarnings, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Development" : "Release"; });

}  // namespace
}  // namespace orrin
