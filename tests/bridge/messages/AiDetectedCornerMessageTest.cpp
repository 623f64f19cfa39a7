/*
 * Checks how a corner detection message is turned from JSON into a record. Each test passes a
 * reader function, a text and a record to ReadMessage, which returns an empty string on success
 * and the reason on failure. The tests cover missing and null values, the reuse of one record for
 * several messages, and the wording of errors for values of the wrong type.
 */
#include "bridge/messages/AiDetectedCornerMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/messages/ReadMessage.h"

namespace orrin {
namespace {

using platform::Vec2;
using platform::Vec3;
using testing::ReadMessage;

// Coordinates left out of an entry read as zero: the second corner has no "z" and becomes (0.1,
// 0.2, 0), and the second intersection has no "x" and becomes (0, 0.7).
TEST(AiDetectedCornerMessageTest, ReadsEveryList) {
    AiDetectedCornerMessage message;
    ASSERT_EQ(ReadMessage(&ReadAiDetectedCornerMessage, R"({
        "Id": "frame-12", "Timestamp": 3.25, "Type": 5,
        "ListCorners": [{"x": 0.5, "y": 0.25, "z": 0.9}, {"x": 0.1, "y": 0.2}],
        "ListPointClouds": [{"x": 0.01, "y": 0.02, "z": 1}, {"x": 0.03, "y": 0.04, "z": 0}],
        "ListCornerPointClouds": [],
        "ListCornerIntersections": [{"x": 0.4, "y": 0.6}, {"y": 0.7}],
        "OriginalImageWidth": 1920, "OriginalImageHeight": 1440,
        "ContextAwarenessClassification": "Wall"
    })",
                          message),
              "");
    EXPECT_EQ(message.Id, "frame-12");
    EXPECT_EQ(message.Type, NativeMessage::TYPE_CORNER_DETECTION);
    EXPECT_EQ(message.ListCorners, (std::vector<Vec3>{{0.5f, 0.25f, 0.9f}, {0.1f, 0.2f, 0.0f}}));
    EXPECT_EQ(message.ListPointClouds,
              (std::vector<Vec3>{{0.01f, 0.02f, 1.0f}, {0.03f, 0.04f, 0.0f}}));
    EXPECT_TRUE(message.ListCornerPointClouds.empty());
    EXPECT_EQ(message.ListCornerIntersections, (std::vector<Vec2>{{0.4f, 0.6f}, {0.0f, 0.7f}}));
    EXPECT_EQ(message.OriginalImageWidth, 1920.0f);
    EXPECT_EQ(message.OriginalImageHeight, 1440.0f);
    EXPECT_EQ(message.ContextAwarenessClassification, "Wall");  // compared later, as written
}

TEST(AiDetectedCornerMessageTest, AReusedRecordForgetsTheLastFrameButKeepsItsRoom) {
    std::string big = R"({"Type": 5, "ListPointClouds": [)";
    for (int i = 0; i < 1000; ++i) {
        big += R"({"x": 0.5, "y": 0.5, "z": 0.5},)";
    }
    // Each entry was added with a comma after it, so the last comma is turned into the bracket
    // that closes the list.
    big.back() = ']';
    big +=
        R"(, "ContextAwarenessClassification": "floor", "ListCorners": [{"x": 1, "y": 1, "z": 1}]})";

    AiDetectedCornerMessage message;
    ASSERT_EQ(ReadMessage(&ReadAiDetectedCornerMessage, big, message), "");
    ASSERT_EQ(message.ListPointClouds.size(), 1000u);
    // The address of the list's buffer after 1000 entries. It stays the same only while the vector
    // keeps its allocation, so the later comparison shows that the second read cleared the list
    // and refilled it without allocating again.
    const Vec3* storage = message.ListPointClouds.data();

    ASSERT_EQ(
        ReadMessage(&ReadAiDetectedCornerMessage,
                    R"({"Type": 5, "ListPointClouds": [{"x": 0.1, "y": 0.2, "z": 0.3}]})", message),
        "");
    EXPECT_EQ(message.ListPointClouds, (std::vector<Vec3>{{0.1f, 0.2f, 0.3f}}));
    EXPECT_EQ(message.ListPointClouds.data(), storage);
    // The second text does not mention these members, so they have to be reset by the reader.
    // Otherwise the corner and the "floor" of the previous frame would show up in this one.
    EXPECT_TRUE(message.ListCorners.empty());
    EXPECT_EQ(message.ContextAwarenessClassification, "");
}

// Names must match in case, so "listCorners" is ignored. A null list reads as an empty one,
// whereas a null entry keeps its place as a zero vector, leaving the list with one element.
TEST(AiDetectedCornerMessageTest, ReadsExactly) {
    AiDetectedCornerMessage message;
    ASSERT_EQ(ReadMessage(&ReadAiDetectedCornerMessage,
                          R"({"Type": 5, "listCorners": [{"x": 1, "y": 1, "z": 1}],
                              "ListCorners": null, "ListPointClouds": [null]})",
                          message),
              "");
    EXPECT_TRUE(message.ListCorners.empty());
    EXPECT_EQ(message.ListPointClouds, std::vector<Vec3>{Vec3::zero()});
}

TEST(AiDetectedCornerMessageTest, ABadEntryMakesTheMessageUnreadable) {
    // The error gives the path to the bad value, with indexes counted from zero: [0]."z" is a
    // coordinate of the first entry, and [1] is the second entry as a whole. One bad value is
    // enough to reject the message.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"Type": 5, "ListCorners": [{"x": 1, "y": 1, "z": "high"}]})",
         R"(member "ListCorners"[0]."z": expected a number, found a string)"},
        {R"({"Type": 5, "ListCornerIntersections": [{"x": 1, "y": 1}, [0, 1]]})",
         R"(member "ListCornerIntersections"[1]: expected an object with "x" and "y", found an array)"},
        {R"({"Type": 5, "ListPointClouds": {"x": 1, "y": 1, "z": 1}})",
         R"(member "ListPointClouds": expected a list, found an object)"},
        {R"({"Type": 5, "ContextAwarenessClassification": 3})",
         R"(member "ContextAwarenessClassification": expected a string, found a number)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        AiDetectedCornerMessage message;
        EXPECT_EQ(ReadMessage(&ReadAiDetectedCornerMessage, c.text, message), c.error);
    }
}

}  // namespace
}  // namespace orrin
