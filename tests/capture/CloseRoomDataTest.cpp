/*
 * Checks how CloseRoomData is built and filled. The constructor takes the corners, wall items,
 * height and shared photo list and leaves the rest empty; later calls append planes but replace
 * inserted items. Helpers label items by guid and planes by classification, so contents and order
 * can be compared as plain strings. A last test pins the numeric values of the undo action types.
 */
#include "capture/CloseRoomData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "capture/UndoAction.h"
#include "support/EngineFixture.h"

namespace orrin {
namespace {

using PhotoList = CloseRoomData::PhotoList;
using CloseRoomDataTest = testing::EngineFixture;

// Every item gets the same constructor arguments, so the guid alone tells them apart in the
// comparisons.
WallItem Named(const char* guid) {
    WallItem item({}, {}, "door", true);
    item.SetGuid(guid);
    return item;
}

std::vector<std::string> Guids(const std::vector<WallItem>& items) {
    std::vector<std::string> guids;
    for (const WallItem& item : items) {
        guids.push_back(item.Guid());
    }
    return guids;
}

DataCollectionPlane Plane(const char* classification) {
    DataCollectionPlane plane;
    plane.Classification = classification;
    return plane;
}

std::vector<std::string> Classifications(const std::vector<DataCollectionPlane>& planes) {
    std::vector<std::string> names;
    for (const DataCollectionPlane& plane : planes) {
        names.push_back(plane.Classification);
    }
    return names;
}

TEST_F(CloseRoomDataTest, ConstructionTakesTheCaptureAndStartsTheRestEmpty) {
    auto photos = std::make_shared<PhotoList>();
    const CloseRoomData room({{{1.0f, 0.0f, 0.0f}}, {{2.0f, 0.0f, 0.0f}}}, {Named("a")}, 2.5f,
                             photos);
    EXPECT_EQ(room.ListCorners.size(), 2u);
    EXPECT_EQ(Guids(room.ListWallItems), std::vector<std::string>{"a"});
    EXPECT_EQ(room.RoomHeight, 2.5f);
    EXPECT_TRUE(room.ListInsertedItems.empty());
    EXPECT_TRUE(room.ListPlanes.empty());
    EXPECT_EQ(room.DepthImageWidth, 0);
    EXPECT_EQ(room.DepthImageHeight, 0);
    // The container's own list, not a snapshot of it.
    EXPECT_EQ(room.ListPhotoAnnotations.get(), photos.get());
}

TEST_F(CloseRoomDataTest, SetListPlanesAppends) {
    CloseRoomData room({}, {}, 0.0f, nullptr);
    room.SetListPlanes({Plane("Floor"), Plane("Wall")});
    room.SetListPlanes({Plane("Ceiling")});
    EXPECT_EQ(Classifications(room.ListPlanes),
              (std::vector<std::string>{"Floor", "Wall", "Ceiling"}));

    // Here the source is the very list being extended. Its three planes must come out doubled to
    // six, in order, even though the target grows while it is filled.
    room.SetListPlanes(room.ListPlanes);
    EXPECT_EQ(Classifications(room.ListPlanes),
              (std::vector<std::string>{"Floor", "Wall", "Ceiling", "Floor", "Wall", "Ceiling"}));
}

TEST_F(CloseRoomDataTest, SetListInsertedItemsReplaces) {
    // The wall item is there to show that replacing the inserted items leaves the wall items
    // alone.
    CloseRoomData room({}, {Named("wall")}, 0.0f, nullptr);
    room.SetListInsertedItems({Named("a"), Named("b")});
    room.SetListInsertedItems({Named("c")});
    EXPECT_EQ(Guids(room.ListInsertedItems), std::vector<std::string>{"c"});
    EXPECT_EQ(Guids(room.ListWallItems), std::vector<std::string>{"wall"});
    // An empty list counts as a replacement too: it clears the items and is not ignored.
    room.SetListInsertedItems({});
    EXPECT_TRUE(room.ListInsertedItems.empty());
}

TEST(UndoActionTest, KeepsItsTypeWithTheHostsNumbering) {
    EXPECT_EQ(UndoAction(UndoActionType::Corner).Type, UndoActionType::Corner);
    EXPECT_EQ(UndoAction(UndoActionType::Wall).Type, UndoActionType::Wall);
    // Reordering the enum or inserting a value before these would change the numbers shared with
    // the host.
    EXPECT_EQ(static_cast<int>(UndoActionType::Corner), 0);
    EXPECT_EQ(static_cast<int>(UndoActionType::Wall), 1);
}

}  // namespace
}  // namespace orrin
