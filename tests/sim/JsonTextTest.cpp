// The simulator's own JSON writer and the transcript written with it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sim/JsonText.h"
#include "sim/Transcript.h"

namespace orrin::sim {
namespace {

TEST(JsonTextTest, NestingCommasEscapesAndNumbers) {
    // One chain covers the cases that differ: commas between values but not after a key, an empty
    // object inside another, and escapes in keys as well as in strings.
    JsonText json;
    json.BeginObject()
        .Key("a")
        .BeginArray()
        .Int(-3)
        .Number(0.1)
        .Number(2.0)
        .Bool(true)
        .Null()
        .EndArray()
        .Key("q\"\\\n\t\x01")
        .String("line\r")
        .Key("o")
        .BeginObject()
        .EndObject()
        .Key("inf")
        .Number(std::numeric_limits<double>::infinity())
        .EndObject();
    EXPECT_EQ(json.str(),
              R"({"a":[-3,0.1,2,true,null],"q\"\\\n\t\u0001":"line\r","o":{},"inf":null})");
    // Clear also has to forget the nesting and comma state, or the new array would begin with a
    // stray comma.
    json.Clear();
    json.BeginArray().EndArray();
    EXPECT_EQ(json.str(), "[]");
}

TEST(JsonTextTest, NumbersReadBackExactly) {
    // 1/3 has no short decimal form, so it comes back equal only if enough digits are written;
    // 1e-7 and 5e300 try very small and very large exponents.
    for (double value : {1.0 / 3.0, 1e-7, 123456.789, -0.0, 5e300}) {
        std::string text;
        JsonText::AppendNumber(text, value);
        EXPECT_EQ(std::stod(text), value) << text;
    }
}

TEST(TranscriptTest, CallsAndVibrationsBecomeJsonLinesWithTheirMoment) {
    Transcript transcript;
    transcript.SetDataDir("/tmp/orrin-sim-ab12");
    // The fields are the type, then the string, the integer and the boolean; only the one matching
    // the type is read.
    const orrin_value args[] = {
        {ORRIN_VALUE_STRING, "/tmp/orrin-sim-ab12/ar_ai.jpg", 0, 0},
        {ORRIN_VALUE_INT, nullptr, 640, 0},
        {ORRIN_VALUE_BOOL, nullptr, 0, 1},
        {ORRIN_VALUE_NULL, nullptr, 0, 0},
        {ORRIN_VALUE_STRING, nullptr, 0, 0},
    };
    // Recorded before the clock is set, so it carries frame 0 and time 0; later lines keep the
    // last moment set.
    transcript.RecordCall("onOrrinLoaded", args, 0);
    transcript.SetClock(90, 1.5);
    transcript.RecordCall("sendTexture", args, 5);
    transcript.RecordVibration(100);
    // The data directory's path becomes $DATA_DIR, so transcripts of runs in different temporary
    // directories can be compared. A string argument with a null pointer is written as null.
    EXPECT_EQ(transcript.ToJsonLines(),
              "{\"frame\":0,\"time\":0,\"call\":\"onOrrinLoaded\",\"args\":[]}\n"
              "{\"frame\":90,\"time\":1.5,\"call\":\"sendTexture\",\"args\":"
              "[\"$DATA_DIR/ar_ai.jpg\",640,true,null,null]}\n"
              "{\"frame\":90,\"time\":1.5,\"vibrate\":100}\n");
    EXPECT_EQ(transcript.CallsTo("sendTexture").size(), 1u);
    EXPECT_TRUE(transcript.CallsTo("vibrate").empty()) << "a vibration is no host call";
}

}  // namespace
}  // namespace orrin::sim
