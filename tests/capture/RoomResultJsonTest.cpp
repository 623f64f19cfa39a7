/*
 * Pins the JSON text that room results are written as: member names and their order, number
 * formatting, escaping, and what an empty room looks like. Whole rooms go through ToJson, while
 * single records go through a helper that hands Write a fresh JsonWriter and returns its text.
 * Some tests also parse the output again with simdjson to show that it is valid JSON. Because
 * expected texts are compared character by character, renaming or reordering a member in the
 * writers fails here.
 */
#include "capture/RoomResultJson.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bridge/CaptureCornerAttribute.h"
#include "bridge/DataCollectionPlane.h"
#include "bridge/WallItem.h"
#include "capture/CloseRoomData.h"
#include "capture/PhotoAnnotation.h"
#include "platform/json/JsonWriter.h"
#include "support/EngineFixture.h"

namespace orrin {
namespace {

using platform::JsonWriter;
using platform::Quat;
using platform::Vec2;
using platform::Vec3;
using PhotoList = CloseRoomData::PhotoList;

// Wall items draw their Guid from the current player.
class RoomResultJsonTest : public testing::EngineFixture {
protected:
    // Replaces the Guid the constructor gave the item with a fixed one, so that the expected JSON
    // can be written out in full.
    static WallItem Item(Vec3 start, Vec3 end, const char* type, bool manual, const char* guid) {
        WallItem item(start, end, type, manual);
        item.SetGuid(guid);
        return item;
    }

    // Picks the Write overload by the type of value and expects the writer to be complete
    // afterwards, which catches a record that leaves its document unfinished. The check does not
    // stop the test, so the text is still returned and compared.
    template <class T>
    static std::string Text(const T& value) {
        JsonWriter writer;
        Write(writer, value);
        EXPECT_TRUE(writer.IsComplete());
        return writer.str();
    }
};

TEST_F(RoomResultJsonTest, TwoCornerRoom) {
    // The corners are given positions only, so both door flags show their default of false. Whole
    // floats keep a decimal part, 2 becoming 2.0, while the depth image sizes are written as a
    // bare 0.
    const CloseRoomData room({{{0.5f, -1.3f, 2.0f}}, {{1.0f, -1.3f, 0.1f}}}, {}, 2.5f,
                             std::make_shared<PhotoList>());
    EXPECT_EQ(
        ToJson(room),
        R"({"ListCorners":[)"
        R"({"Position":{"x":0.5,"y":-1.3,"z":2.0},"IsStartingDoor":false,"IsEndingDoor":false},)"
        R"({"Position":{"x":1.0,"y":-1.3,"z":0.1},"IsStartingDoor":false,"IsEndingDoor":false}],)"
        R"("ListWallItems":[],"ListInsertedItems":[],"RoomHeight":2.5,"ListPlanes":[],)"
        R"("ListPhotoAnnotations":[],"DepthImageWidth":0,"DepthImageHeight":0})");
}

TEST_F(RoomResultJsonTest, EmptyRoomStillWritesEveryMember) {
    // A sensor capture: no corners yet, height 0, no photo container at all.
    const CloseRoomData room({}, {}, 0.0f, nullptr);
    // Empty lists are written as [] and a null photo container gives the same, so a reader does
    // not have to handle a missing or null list here.
    EXPECT_EQ(ToJson(room),
              R"({"ListCorners":[],"ListWallItems":[],"ListInsertedItems":[],"RoomHeight":0.0,)"
              R"("ListPlanes":[],"ListPhotoAnnotations":[],"DepthImageWidth":0,)"
              R"("DepthImageHeight":0})");
}

TEST_F(RoomResultJsonTest, RoomWithEveryRecordKind) {
    const std::vector<CaptureCornerAttribute> corners = {
        {{0.0f, 0.0f, 0.0f}, false, false},
        {{3.25f, 0.0f, 0.0f}, true, false},
        {{3.25f, 0.0f, 4.0f}, false, true},
    };

    std::vector<WallItem> wallItems;
    // Type in the JSON follows from the type text, with the subtype telling single from double
    // doors: door gives 0, door with double_door_1 gives 1, window 2, outlet 3 and heater 4. An
    // item whose subtype was not set gets null there.
    wallItems.push_back(Item({1.0f, 2.1f, 0.0f}, {1.9f, 0.0f, 0.0f}, "door", false, "g-door"));
    wallItems.push_back(Item({0.0f, 2.0f, 1.0f}, {0.0f, 0.0f, 2.5f}, "door", false, "g-double"));
    // The second argument comes out as HasBeenConfirmed: true here, false for the window below.
    wallItems.back().SetSubtype("double_door_1", true);
    wallItems.push_back(Item({3.25f, 1.8f, 1.0f}, {3.25f, 0.9f, 2.0f}, "window", true, "g-win"));
    wallItems.back().SetSubtype("window_2", false);
    wallItems.push_back(Item({2.0f, 0.3f, 4.0f}, {2.1f, 0.2f, 4.0f}, "outlet", true, "g-out"));
    wallItems.back().SetSubtype("outlet_1", true);
    wallItems.push_back(Item({0.5f, 0.8f, 4.0f}, {1.5f, 0.2f, 4.0f}, "heater", false, "g-heat"));

    // The room gets a copy of this pointer, not of the list, so the test can go on filling the
    // list through its own pointer.
    auto photos = std::make_shared<PhotoList>();
    CloseRoomData room(corners, std::move(wallItems), 2.45f, photos);

    std::vector<WallItem> inserted;
    inserted.push_back(Item({1.5f, 2.5f, 2.0f}, {1.5f, 2.5f, 2.0f}, "door", true, "g-ceiling"));
    inserted.back().SetSubtype("0", false);
    room.SetListInsertedItems(std::move(inserted));

    // The w value makes this a unit quaternion: 0.01 + 0.04 + 0.09 = 0.14, and the square root of
    // 0.86 is 0.9273618. The expected x angle is asin(2 * (w*x - y*z)) = asin(0.0655), about 3.754
    // degrees.
    const Quat tilted{0.1f, 0.2f, 0.3f, 0.9273618f};
    // The wall's rotation is the gimbal-lock case: 2 * (w*x - y*z) = 2 * (-0.25 - 0.25) = -1, so x
    // is -90 degrees, written as 270, and z is held at 0 with the remaining turn in y. The last
    // plane's extent of 0.00001 brings out the exponent form 1E-05.
    room.SetListPlanes({
        {{1.625f, 0.0f, -2.0f}, tilted, {1.625f, 2.0f}, "Floor", "HorizontalUp", true},
        {{3.25f, 1.2f, -2.0f}, {-0.5f, 0.5f, 0.5f, 0.5f}, {2.0f, 1.2f}, "Wall", "Vertical", false},
        {{0.1f, 2.45f, -0.1f}, tilted, {0.00001f, 0.25f}, "None", "NotAxisAligned", false},
    });

    // Photos taken after the record was made still belong to the room.
    PhotoAnnotation first;
    first.Position = {1.0f, 1.5f, 2.0f};
    first.Rotation = {10.0f, 270.5f, 0.0f};
    first.Path = "/cache/photo_0.jpg";
    PhotoAnnotation second;
    second.Position = {2.0f, 1.4f, 1.0f};
    second.Rotation = {355.0f, 0.5f, 359.75f};
    second.Path = "/cache/photo_1.jpg";
    photos->push_back(first);
    photos->push_back(second);

    const std::string json = ToJson(room);
    EXPECT_EQ(
        json,
        R"({"ListCorners":[)"
        R"({"Position":{"x":0.0,"y":0.0,"z":0.0},"IsStartingDoor":false,"IsEndingDoor":false},)"
        R"({"Position":{"x":3.25,"y":0.0,"z":0.0},"IsStartingDoor":true,"IsEndingDoor":false},)"
        R"({"Position":{"x":3.25,"y":0.0,"z":4.0},"IsStartingDoor":false,"IsEndingDoor":true}],)"
        R"("ListWallItems":[)"
        R"({"StartCorner":{"x":1.0,"y":2.1,"z":0.0},"EndCorner":{"x":1.9,"y":0.0,"z":0.0},)"
        R"("Type":0,"Subtype":null,"Guid":"g-door","IsManuallyMade":false,"HasBeenConfirmed":false},)"
        R"({"StartCorner":{"x":0.0,"y":2.0,"z":1.0},"EndCorner":{"x":0.0,"y":0.0,"z":2.5},)"
        R"("Type":1,"Subtype":"double_door_1","Guid":"g-double","IsManuallyMade":false,)"
        R"("HasBeenConfirmed":true},)"
        R"({"StartCorner":{"x":3.25,"y":1.8,"z":1.0},"EndCorner":{"x":3.25,"y":0.9,"z":2.0},)"
        R"("Type":2,"Subtype":"window_2","Guid":"g-win","IsManuallyMade":true,)"
        R"("HasBeenConfirmed":false},)"
        R"({"StartCorner":{"x":2.0,"y":0.3,"z":4.0},"EndCorner":{"x":2.1,"y":0.2,"z":4.0},)"
        R"("Type":3,"Subtype":"outlet_1","Guid":"g-out","IsManuallyMade":true,)"
        R"("HasBeenConfirmed":true},)"
        R"({"StartCorner":{"x":0.5,"y":0.8,"z":4.0},"EndCorner":{"x":1.5,"y":0.2,"z":4.0},)"
        R"("Type":4,"Subtype":null,"Guid":"g-heat","IsManuallyMade":false,)"
        R"("HasBeenConfirmed":false}],)"
        R"("ListInsertedItems":[)"
        R"({"StartCorner":{"x":1.5,"y":2.5,"z":2.0},"EndCorner":{"x":1.5,"y":2.5,"z":2.0},)"
        R"("Type":0,"Subtype":"0","Guid":"g-ceiling","IsManuallyMade":true,)"
        R"("HasBeenConfirmed":false}],)"
        R"("RoomHeight":2.45,)"
        R"("ListPlanes":[)"
        R"({"Position":{"x":1.625,"y":0.0,"z":-2.0},)"
        R"("Rotation":{"x":0.1,"y":0.2,"z":0.3,"w":0.9273618,)"
        R"("eulerAngles":{"x":3.75397515,"y":25.5863838,"z":36.7053223}},)"
        R"("Extents":{"x":1.625,"y":2.0},"Classification":"Floor","PlaneAlignment":"HorizontalUp",)"
        R"("IsFloorPlane":true},)"
        R"({"Position":{"x":3.25,"y":1.2,"z":-2.0},)"
        R"("Rotation":{"x":-0.5,"y":0.5,"z":0.5,"w":0.5,)"
        R"("eulerAngles":{"x":270.0,"y":90.0,"z":0.0}},)"
        R"("Extents":{"x":2.0,"y":1.2},"Classification":"Wall","PlaneAlignment":"Vertical",)"
        R"("IsFloorPlane":false},)"
        R"({"Position":{"x":0.1,"y":2.45,"z":-0.1},)"
        R"("Rotation":{"x":0.1,"y":0.2,"z":0.3,"w":0.9273618,)"
        R"("eulerAngles":{"x":3.75397515,"y":25.5863838,"z":36.7053223}},)"
        R"("Extents":{"x":1E-05,"y":0.25},"Classification":"None",)"
        R"("PlaneAlignment":"NotAxisAligned","IsFloorPlane":false}],)"
        R"("ListPhotoAnnotations":[)"
        R"({"Position":{"x":1.0,"y":1.5,"z":2.0},"Rotation":{"x":10.0,"y":270.5,"z":0.0},)"
        R"("Path":"/cache/photo_0.jpg"},)"
        R"({"Position":{"x":2.0,"y":1.4,"z":1.0},"Rotation":{"x":355.0,"y":0.5,"z":359.75},)"
        R"("Path":"/cache/photo_1.jpg"}],)"
        R"("DepthImageWidth":0,"DepthImageHeight":0})");

    // Hosts parse it with stock JSON readers.
    simdjson::dom::parser parser;
    // The element points into memory owned by the parser, so the parser has to outlive it. It
    // holds nothing readable after a failed parse, which is why the next check is a fatal one.
    simdjson::dom::element document;
    ASSERT_EQ(parser.parse(json).get(document), simdjson::SUCCESS);
    EXPECT_EQ(document["ListPhotoAnnotations"].get_array().size(), 2u);
}

TEST_F(RoomResultJsonTest, AnItemsOwnUuidIsWritten) {
    const WallItem item({}, {}, "door", false);
    // This Guid comes from the constructor and is not known beforehand, so the expected text is
    // built from the item itself.
    EXPECT_NE(Text(item).find(R"("Guid":")" + item.Guid() + R"(")"), std::string::npos);
}

TEST_F(RoomResultJsonTest, HostTextsAreWrittenAsData) {
    // Subtypes, classifications and paths come from hosts and file systems: quotes, backslashes
    // and control characters are escaped, placeholders stay literal, UTF-8 passes through.
    WallItem item({}, {}, "door", false);
    item.SetGuid("id \"1\"");
    // C3 BC is one UTF-8 character. A hex escape in C++ takes in every hex digit that follows it,
    // and this one ends because r is not a hex digit; a letter from a to f in that place would be
    // swallowed.
    item.SetSubtype("T\xC3\xBCr {0} %s\\\n\x01", false);
    EXPECT_EQ(Text(item),
              R"({"StartCorner":{"x":0.0,"y":0.0,"z":0.0},"EndCorner":{"x":0.0,"y":0.0,"z":0.0},)"
              R"("Type":0,"Subtype":"T)"
              "\xC3\xBC"
              R"(r {0} %s\\\n\u0001","Guid":"id \"1\"","IsManuallyMade":false,)"
              R"("HasBeenConfirmed":false})");

    PhotoAnnotation photo;
    photo.Path = "C:\\cache\\\"p\".jpg";
    EXPECT_EQ(Text(photo),
              R"({"Position":{"x":0.0,"y":0.0,"z":0.0},"Rotation":{"x":0.0,"y":0.0,"z":0.0},)"
              R"("Path":"C:\\cache\\\"p\".jpg"})");

    DataCollectionPlane plane;
    plane.Classification = "\t";
    plane.PlaneAlignment = "";
    EXPECT_NE(Text(plane).find(R"("Classification":"\t","PlaneAlignment":"")"), std::string::npos);
}

TEST_F(RoomResultJsonTest, NonFiniteNumbersKeepTheDocumentValid) {
    // A lost tracking pose can leave NaN in a corner; the host still gets parseable JSON.
    const CloseRoomData room({{{std::numeric_limits<float>::quiet_NaN(), 0.0f,
                                -std::numeric_limits<float>::infinity()}}},
                             {}, std::numeric_limits<float>::infinity(), nullptr);
    const std::string json = ToJson(room);
    // JSON has no number form for NaN or infinity, so they become quoted strings, while the finite
    // y between them stays a plain number.
    EXPECT_NE(json.find(R"({"x":"NaN","y":0.0,"z":"-Infinity"})"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("RoomHeight":"Infinity")"), std::string::npos) << json;
    simdjson::dom::parser parser;
    simdjson::dom::element document;
    EXPECT_EQ(parser.parse(json).get(document), simdjson::SUCCESS);
}

TEST_F(RoomResultJsonTest, NonFiniteRotationsAndExtentsAreQuotedToo) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A single NaN component spreads to all three derived angles, while the other stored
    // components keep their own numbers.
    EXPECT_EQ(Text(Quat{nan, 0.0f, 0.0f, 1.0f}),
              R"({"x":"NaN","y":0.0,"z":0.0,"w":1.0,)"
              R"("eulerAngles":{"x":"NaN","y":"NaN","z":"NaN"}})");
    EXPECT_EQ(Text(Vec2{1.5f, std::numeric_limits<float>::infinity()}),
              R"({"x":1.5,"y":"Infinity"})");
}

// Vectors are written in one piece rather than member by member; the numbers must still read
// exactly as the writer's own Float() gives them.
TEST_F(RoomResultJsonTest, VectorsCarryTheWritersOwnNumberText) {
    // These are the edges of float formatting: both zeros, 1e-5 with its exponent form, 2^24 where
    // consecutive integers end, the largest magnitudes, and the smallest normal and subnormal
    // values.
    const float values[] = {0.0f,
                            -0.0f,
                            0.1f,
                            -1.3f,
                            1e-5f,
                            0.0001f,
                            16777216.0f,
                            3.14159274f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min()};
    for (const float value : values) {
        JsonWriter expected;
        expected.BeginObject();
        expected.Member("x", value);
        expected.Member("y", -value);
        expected.Member("z", value * 0.5f);
        expected.EndObject();
        EXPECT_EQ(Text(Vec3{value, -value, value * 0.5f}), expected.str()) << value;
    }
}

TEST_F(RoomResultJsonTest, SpacePositionOnItsOwn) {
    const SpacePosition pose{{1.0f, 2.0f, 3.0f}, {0.0f, 90.0f, 180.0f}};
    EXPECT_EQ(Text(pose),
              R"({"Position":{"x":1.0,"y":2.0,"z":3.0},"Rotation":{"x":0.0,"y":90.0,"z":180.0}})");
}

TEST_F(RoomResultJsonTest, AReusedWriterGivesTheSameTextEveryTime) {
    CloseRoomData room({{{0.5f, -1.3f, 2.0f}, true, false}}, {}, 2.5f, nullptr);
    room.ListWallItems.push_back(Item({}, {1.2f, 0.0f, 0.0f}, "door", false, "g"));
    const std::string expected = ToJson(room);

    JsonWriter writer;
    for (int round = 0; round < 3; ++round) {
        // Clear has to drop the previous document completely; anything left over from round 0
        // would make the text of round 1 differ.
        writer.Clear();
        Write(writer, room);
        EXPECT_TRUE(writer.IsComplete());
        EXPECT_EQ(writer.str(), expected) << round;
    }
}

TEST_F(RoomResultJsonTest, RecordsNestInsideOtherDocuments) {
    JsonWriter writer;
    writer.BeginObject();
    // Write supplies just the value that belongs to a Key, so a record depends on its caller for
    // the name and on the writer for the separators.
    writer.Key("corner");
    Write(writer, CaptureCornerAttribute{{1.0f, 0.0f, 0.1f}, false, true});
    writer.Key("extents");
    Write(writer, Vec2{0.5f, 2.0f});
    writer.EndObject();
    EXPECT_EQ(writer.str(),
              R"({"corner":{"Position":{"x":1.0,"y":0.0,"z":0.1},"IsStartingDoor":false,)"
              R"("IsEndingDoor":true},"extents":{"x":0.5,"y":2.0}})");
}

}  // namespace
}  // namespace orrin
