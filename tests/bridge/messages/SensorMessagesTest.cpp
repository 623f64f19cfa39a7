/*
 * Checks how the four sensor message readers turn JSON text into message structs and which error
 * text they give. Each test hands a reader function and a text to ReadMessage, which parses the
 * text, runs the reader and returns the error, empty on success. The tests then compare either the
 * filled fields or the exact error. Several calls reuse one message object, so values left from an
 * earlier read would show up as failures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/messages/ReadMessage.h"
#include "bridge/messages/SensorCameraPositionMessage.h"
#include "bridge/messages/SensorConfigMessage.h"
#include "bridge/messages/SensorCornerAddedMessage.h"
#include "bridge/messages/SensorListCornersMessage.h"

namespace orrin {
namespace {

using platform::Vec3;
using testing::ReadMessage;

// One text that must be read without error, with the field values expected afterwards. Members
// that the text lacks or sets to null are expected as zero vectors and false.
struct CameraCase {
    const char* text;
    Vec3 position;
    Vec3 rotation;
    bool closed;
};

// Covers member names in differing case, vector components in any order, null and absent members,
// and two spellings of the same member in one text.
TEST(SensorCameraPositionMessageTest, NamesMatchRegardlessOfCase) {
    const CameraCase cases[] = {
        {R"({"Type": 6, "CameraPosition": {"x": 1, "y": 2, "z": 3},
             "CameraRotation": {"x": 10, "y": 20, "z": 30}, "IsClosedDriftProcessed": true})",
         {1, 2, 3},
         {10, 20, 30},
         true},
        {R"({"type": 6, "cameraPosition": {"z": 3, "x": 1, "y": 2},
             "camerarotation": {"x": 10, "y": 20, "z": 30}, "isClosedDriftProcessed": true})",
         {1, 2, 3},
         {10, 20, 30},
         true},
        {R"({"Type": 6, "CameraPosition": null, "CameraRotation": null})", {}, {}, false},
        {R"({"Type": 6})", {}, {}, false},
        // The first of the case variants counts.
        {R"({"Type": 6, "cameraposition": {"x": 1, "y": 1, "z": 1},
             "CameraPosition": {"x": 2, "y": 2, "z": 2}})",
         {1, 1, 1},
         {},
         false},
    };
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(c.text);
        SensorCameraPositionMessage message;
        // Filled with a value that no case expects, so the null and absent cases pass only if the
        // reader resets the position to zero. On a fresh message an untouched field might look
        // right by chance.
        message.CameraPosition = {9, 9, 9};
        // ASSERT leaves the test at the first text that is refused, since comparing the fields
        // would then tell nothing.
        ASSERT_EQ(ReadMessage(&ReadSensorCameraPositionMessage, c.text, message), "");
        EXPECT_EQ(message.Type, NativeMessage::TYPE_SENSOR_CAMERA_POSITION);
        EXPECT_EQ(message.CameraPosition, c.position);
        EXPECT_EQ(message.CameraRotation, c.rotation);
        EXPECT_EQ(message.IsClosedDriftProcessed, c.closed);
    }
}

// One text that must be refused and the full error it must give, naming the member and the cause.
struct UnreadableCase {
    const char* text;
    const char* error;
};

// Components are looked for in the order x, y, z, and the first one absent is named: an empty
// object lacks "x", while one with x and y lacks "z". Unlike member names, component names are
// case-sensitive, so "X" does not count as "x". The last case shows that a number is not accepted
// as a bool either.
TEST(SensorCameraPositionMessageTest, AnIncompleteVectorMakesTheMessageUnreadable) {
    const UnreadableCase cases[] = {
        {R"({"Type": 6, "CameraPosition": {"x": 1, "y": 2}})",
         R"(member "CameraPosition": the vector lacks "z")"},
        {R"({"Type": 6, "CameraPosition": {"x": 1, "y": 2, "z": 3}, "CameraRotation": {}})",
         R"(member "CameraRotation": the vector lacks "x")"},
        {R"({"Type": 6, "CameraPosition": {"X": 1, "Y": 2, "Z": 3}})",
         R"(member "CameraPosition": the vector lacks "x")"},
        {R"({"Type": 6, "CameraPosition": [1, 2, 3]})",
         R"(member "CameraPosition": expected an object with "x", "y" and "z", found an array)"},
        {R"({"Type": 6, "IsClosedDriftProcessed": 1})",
         R"(member "IsClosedDriftProcessed": expected a bool, found a number)"},
    };
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.text);
        SensorCameraPositionMessage message;
        EXPECT_EQ(ReadMessage(&ReadSensorCameraPositionMessage, c.text, message), c.error);
    }
}

// Mixes the case of all the member names and uses negative values, then checks two texts that must
// be refused.
TEST(SensorCornerAddedMessageTest, ReadsTolerantly) {
    SensorCornerAddedMessage message;
    ASSERT_EQ(ReadMessage(&ReadSensorCornerAddedMessage,
                          R"({"TYPE": 7, "position": {"x": 1, "y": 0, "z": -2}, "status": -3,
                              "isdoor": true})",
                          message),
              "");
    EXPECT_EQ(message.Type, NativeMessage::TYPE_SENSOR_CORNER_ADDED);
    // The parentheses keep the commas inside the braces from splitting the macro argument.
    EXPECT_EQ(message.Position, (Vec3{1, 0, -2}));
    EXPECT_EQ(message.Status, -3);
    EXPECT_TRUE(message.IsDoor);

    // A fraction is refused rather than rounded, so 2.5 becomes neither 2 nor 3.
    EXPECT_EQ(ReadMessage(&ReadSensorCornerAddedMessage, R"({"Type": 7, "Status": 2.5})", message),
              R"(member "Status": expected a whole number, found a fraction)");
    EXPECT_EQ(ReadMessage(&ReadSensorCornerAddedMessage,
                          R"({"Type": 7, "Position": {"y": 0, "z": 0}})", message),
              R"(member "Position": the vector lacks "x")");
}

// One message goes through all four reads, so the order matters: the list filled first is what the
// second read must clear.
TEST(SensorListCornersMessageTest, ReadsTheListAndRefusesAnIncompleteEntry) {
    SensorListCornersMessage message;
    ASSERT_EQ(ReadMessage(&ReadSensorListCornersMessage,
                          R"({"Type": 8, "listPositions": [{"x": 1, "y": 0, "z": 2}, null,
                                                           {"x": -1, "y": 0, "z": -2}]})",
                          message),
              "");
    // The null entry becomes a zero vector and keeps its place, so three entries in the text give
    // three positions.
    EXPECT_EQ(message.ListPositions, (std::vector<Vec3>{{1, 0, 2}, {0, 0, 0}, {-1, 0, -2}}));

    ASSERT_EQ(ReadMessage(&ReadSensorListCornersMessage, R"({"Type": 8})", message), "");
    EXPECT_TRUE(message.ListPositions.empty());  // nothing left over from the message before

    // The index in the error counts from zero: entry 0 is complete, and entry 1 has only x, so "y"
    // is the first component found absent.
    EXPECT_EQ(ReadMessage(&ReadSensorListCornersMessage,
                          R"({"Type": 8, "ListPositions": [{"x": 1, "y": 0, "z": 2}, {"x": 1}]})",
                          message),
              R"(member "ListPositions"[1]: the vector lacks "y")");
    // An empty object is not taken for an empty list.
    EXPECT_EQ(
        ReadMessage(&ReadSensorListCornersMessage, R"({"Type": 8, "ListPositions": {}})", message),
        R"(member "ListPositions": expected a list, found an object)");
}

TEST(SensorConfigMessageTest, ReadsEveryFloatTolerantly) {
    SensorConfigMessage message;
    ASSERT_EQ(ReadMessage(&ReadSensorConfigMessage,
                          R"({"Type": 9, "ceilingHeight": 2.5, "FOVX": 60, "fovy": 45.5,
                              "FocalLength": 4.25, "sensorSizeX": 6.17, "SENSORSIZEY": 4.55})",
                          message),
              "");
    EXPECT_EQ(message.Type, NativeMessage::TYPE_SENSOR_CONFIG);
    EXPECT_EQ(message.CeilingHeight, 2.5f);
    EXPECT_EQ(message.FovX, 60.0f);
    EXPECT_EQ(message.FovY, 45.5f);
    EXPECT_EQ(message.FocalLength, 4.25f);
    // 6.17 and 4.55 have no exact float form, so these equalities hold only if the reader ends on
    // the same rounded float as the literal.
    EXPECT_EQ(message.SensorSizeX, 6.17f);
    EXPECT_EQ(message.SensorSizeY, 4.55f);

    // A number in quotes stays a string and is refused, not converted.
    EXPECT_EQ(ReadMessage(&ReadSensorConfigMessage, R"({"Type": 9, "FovX": "60"})", message),
              R"(member "FovX": expected a number, found a string)");
}

}  // namespace
}  // namespace orrin
