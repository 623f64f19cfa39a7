/*
 * Checks how a door or window detection is read from JSON and how its bottom point is worked out.
 * The reading tests compare a full message, a failed detection and wrongly typed members against
 * the record. The last test fills in the record by hand and asks for the bottom point with and
 * without a floor plane, since only a door is placed on the plane.
 */
#include "bridge/messages/ArDetectionWindowMessage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "bridge/messages/ReadMessage.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace orrin {
namespace {

using platform::Vec3;
using testing::ReadMessage;

// The numbers all differ from one another, so two members swapped by the reader would show up.
// They also agree among themselves: 110 - 10 gives the width of 100 and 220 - 20 the height of
// 200.
constexpr const char* kDoor = R"({
    "Id": "d1", "Timestamp": 12.5, "Type": 1,
    "HasDetectedSomething": true,
    "TopX": 1.5, "TopY": 2.1, "TopZ": -0.5,
    "BottomX": 1.25, "BottomY": 0.3, "BottomZ": -0.75,
    "topLeftX": 10, "topLeftY": 20, "bottomRightX": 110, "bottomRightY": 220,
    "width": 100, "height": 200, "Index": 3,
    "IsDoor": true, "ObjectType": "door", "SubType": "single_left", "WallItemId": "item-7"
})";

TEST(ArDetectionWindowMessageTest, ReadsEveryMember) {
    ArDetectionWindowMessage message;
    ASSERT_EQ(ReadMessage(&ReadArDetectionWindowMessage, kDoor, message), "");
    EXPECT_EQ(message.Id, "d1");
    EXPECT_EQ(message.Timestamp, 12.5);
    EXPECT_EQ(message.Type, NativeMessage::TYPE_WINDOOR_DETECTION);
    EXPECT_TRUE(message.HasDetectedSomething);
    EXPECT_EQ(message.GetTopVector(), (Vec3{1.5f, 2.1f, -0.5f}));
    // Without a plane even a door keeps the BottomY of the message.
    EXPECT_EQ(message.GetBottomVector(nullptr), (Vec3{1.25f, 0.3f, -0.75f}));
    EXPECT_EQ(message.topLeftX, 10.0f);
    EXPECT_EQ(message.topLeftY, 20.0f);
    EXPECT_EQ(message.bottomRightX, 110.0f);
    EXPECT_EQ(message.bottomRightY, 220.0f);
    EXPECT_EQ(message.width, 100.0f);
    EXPECT_EQ(message.height, 200.0f);
    EXPECT_EQ(message.Index, 3);
    EXPECT_TRUE(message.IsDoor);
    EXPECT_EQ(message.ObjectType, "door");
    EXPECT_EQ(message.SubType, "single_left");
    EXPECT_EQ(message.WallItemId, std::optional<std::string>("item-7"));
}

TEST(ArDetectionWindowMessageTest, AFailedDetectionReadsWithDefaultsAndNoWallItemId) {
    ArDetectionWindowMessage message;
    // Set beforehand to show that a null in the text clears the value. The member is optional, so
    // having no id is distinct from having an empty one.
    message.WallItemId = "from an earlier message";
    ASSERT_EQ(ReadMessage(&ReadArDetectionWindowMessage,
                          R"({"Type": 1, "HasDetectedSomething": false, "WallItemId": null,
                              "topx": 5, "isDoor": true})",
                          message),
              "");
    EXPECT_FALSE(message.HasDetectedSomething);
    EXPECT_EQ(message.WallItemId, std::nullopt);
    EXPECT_EQ(message.TopX, 0.0f);  // exact reading: "topx" is another name
    EXPECT_FALSE(message.IsDoor);
}

TEST(ArDetectionWindowMessageTest, AWrongTypeIsUnreadable) {
    ArDetectionWindowMessage message;
    EXPECT_EQ(
        ReadMessage(&ReadArDetectionWindowMessage, R"({"Type": 1, "IsDoor": "yes"})", message),
        R"(member "IsDoor": expected a bool, found a string)");
    // A fraction is refused, not cut down to 0, which would pass for a valid index. The record is
    // reused after the failed read above, and the error concerns this text alone.
    EXPECT_EQ(ReadMessage(&ReadArDetectionWindowMessage, R"({"Type": 1, "Index": 0.5})", message),
              R"(member "Index": expected a whole number, found a fraction)");
}

class ArDetectionWindowBottomTest : public testing::EngineFixture {
protected:
    // The base fixture is built first, so its scene can be used here. The plane's world height is
    // the parent's -1.0 plus its own -0.4, giving -1.4; using the local height by mistake would
    // give -0.4.
    ArDetectionWindowBottomTest() {
        // The floor plane under a moved parent, so its world height differs from its local one.
        platform::SceneObject& parent = scene().CreateObject("anchor");
        parent.transform().SetPosition({0.0f, -1.0f, 0.0f});
        platform::SceneObject& plane = scene().CreateObject("floor", &parent.transform());
        plane.transform().SetLocalPosition({3.0f, -0.4f, 2.0f});
        floor = &plane.transform();
    }

    // Points into the scene, which owns the transform; the fixture must not delete it.
    platform::Transform* floor = nullptr;
};

TEST_F(ArDetectionWindowBottomTest, ADoorStandsOnTheFloorPlaneWhenThereIsOne) {
    const struct {
        bool isDoor;
        bool withPlane;
        float y;
    } cases[] = {
        {true, true, -1.4f},  // the plane's world height, not its own BottomY
        {true, false, 0.3f},
        {false, true, 0.3f},
        {false, false, 0.3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "door " << c.isDoor << ", plane " << c.withPlane);
        ArDetectionWindowMessage message;
        message.IsDoor = c.isDoor;
        message.BottomX = 1.25f;
        message.BottomY = 0.3f;
        message.BottomZ = -0.75f;
        // Only the height comes from the plane. Its x of 3 and z of 2 differ from the message's
        // 1.25 and -0.75, so taking the whole position from the plane would fail the comparison.
        EXPECT_EQ(message.GetBottomVector(c.withPlane ? floor : nullptr),
                  (Vec3{1.25f, c.y, -0.75f}));
    }
}

}  // namespace
}  // namespace orrin
