/*
 * Pins down how a wall item gets its type, identifier and confirmation state, and how these change
 * later. The constructor reads a type text and applies a width rule to doors, whereas a catalogue
 * selection sets the type directly and ignores the size. The two paths also fall back differently:
 * unknown text makes a door at construction but a window from the catalogue. Items need a current
 * player when they are made, which the fixture provides.
 */
#include "bridge/WallItem.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/ItemType.h"
#include "bridge/WallItemCatalogSelection.h"
#include "platform/math/Vec3.h"
#include "support/EngineFixture.h"
#include "support/UuidCheck.h"

namespace orrin {
namespace {

using platform::Vec3;

// Wall items draw their Guid from the current player's random source.
using WallItemTest = testing::EngineFixture;

using testing::IsVersionFourUuid;

// One item described by two opposite corners. Y is the height, so the width on the floor comes
// from x and z alone.
struct ConstructionCase {
    const char* name;
    const char* type;
    Vec3 start;
    Vec3 end;
    ItemType expected;
};

// A door becomes a double door when its floor width, the root of dx² + dz², is at least 1.1 m. The
// other known types keep their type at any width.
TEST_F(WallItemTest, TypeAtConstruction) {
    // The limit itself counts as double: 1.1 passes and 1.09 does not. Along z the width is 1.6 -
    // 0.5 = 1.1. The diagonal of 0.8 by 0.8 is about 1.13 although neither side reaches the limit,
    // while 0.6 by 0.6 gives about 0.85. The text "double_door" needs no width, so 0.5 m is
    // enough.
    const ConstructionCase cases[] = {
        {"door exactly 1.1 m wide",
         "door",
         {0.0f, 2.0f, 0.0f},
         {1.1f, 0.0f, 0.0f},
         ItemType::DoubleDoor},
        {"door 1.1 m wide along z",
         "door",
         {2.0f, 2.0f, 0.5f},
         {2.0f, 0.0f, 1.6f},
         ItemType::DoubleDoor},
        {"door 1.09 m wide", "door", {0.0f, 2.0f, 0.0f}, {1.09f, 0.0f, 0.0f}, ItemType::Door},
        {"diagonal door wider than 1.1 m",
         "door",
         {0.0f, 2.0f, 0.0f},
         {0.8f, 0.0f, 0.8f},
         ItemType::DoubleDoor},
        // 3 m apart in space, 0.85 m on the floor: only the floor width counts.
        {"tall narrow door", "door", {0.0f, 3.0f, 0.0f}, {0.6f, 0.0f, 0.6f}, ItemType::Door},
        {"height-only difference", "door", {1.0f, 10.0f, 1.0f}, {1.0f, 0.0f, 1.0f}, ItemType::Door},
        {"window 2 m wide", "window", {0.0f, 1.5f, 0.0f}, {2.0f, 0.5f, 0.0f}, ItemType::Window},
        {"double door 0.5 m wide",
         "double_door",
         {0.0f, 2.0f, 0.0f},
         {0.5f, 0.0f, 0.0f},
         ItemType::DoubleDoor},
        {"outlet", "outlet", {0.0f, 0.3f, 0.0f}, {0.1f, 0.2f, 0.0f}, ItemType::Outlet},
        {"wide heater", "heater", {0.0f, 0.8f, 0.0f}, {1.5f, 0.2f, 0.0f}, ItemType::Heater},
        // Type texts are compared exactly; anything unknown is a door and meets the width rule.
        {"capitalised Window", "Window", {0.0f, 1.5f, 0.0f}, {0.8f, 0.5f, 0.0f}, ItemType::Door},
        {"capitalised Window, wide",
         "Window",
         {0.0f, 1.5f, 0.0f},
         {2.0f, 0.5f, 0.0f},
         ItemType::DoubleDoor},
        {"empty text", "", {0.0f, 1.5f, 0.0f}, {0.8f, 0.5f, 0.0f}, ItemType::Door},
        {"text with a trailing space",
         "outlet ",
         {0.0f, 0.3f, 0.0f},
         {0.1f, 0.2f, 0.0f},
         ItemType::Door},
    };
    for (const ConstructionCase& c : cases) {
        const WallItem item(c.start, c.end, c.type, false);
        EXPECT_EQ(item.Type, c.expected) << c.name;
    }
}

TEST_F(WallItemTest, AFreshItemKeepsItsCornersAndOriginAndIsUnconfirmed) {
    // Six different coordinates reveal a swap of corners or axes. The last argument marks an item
    // as made by hand.
    const WallItem drawn({1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}, "window", true);
    EXPECT_EQ(drawn.StartCorner, (Vec3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(drawn.EndCorner, (Vec3{4.0f, 5.0f, 6.0f}));
    EXPECT_TRUE(drawn.IsManuallyMade());
    EXPECT_FALSE(drawn.HasBeenConfirmed());
    EXPECT_EQ(drawn.Subtype, std::nullopt);

    const WallItem detected({}, {}, "door", false);
    EXPECT_FALSE(detected.IsManuallyMade());
}

TEST_F(WallItemTest, EveryItemGetsItsOwnUuidUntilTheHostGivesOne) {
    // Both items get the same arguments, so the identifiers can differ only through the random
    // source, not through anything derived from the content.
    WallItem first({}, {}, "door", false);
    const WallItem second({}, {}, "door", false);
    EXPECT_TRUE(IsVersionFourUuid(first.Guid())) << first.Guid();
    EXPECT_TRUE(IsVersionFourUuid(second.Guid())) << second.Guid();
    EXPECT_NE(first.Guid(), second.Guid());

    // A host identifier is kept as given, whatever its form.
    first.SetGuid("HOST-7");
    EXPECT_EQ(first.Guid(), "HOST-7");
}

// The text lookup is static and makes no item, so no player or fixture is needed.
TEST(WallItemTypeTextTest, GetTypeStringFromEnum) {
    const struct {
        ItemType type;
        std::string_view text;
    } cases[] = {
        {ItemType::Door, "door"},
        {ItemType::DoubleDoor, "double_door"},
        {ItemType::Window, "window"},
        {ItemType::Outlet, "outlet"},
        {ItemType::Heater, "heater"},
        {static_cast<ItemType>(5), "window"},
        {static_cast<ItemType>(-1), "window"},
    };
    // The two cast values lie outside the named types and must still give a text, "window", which
    // matches the fallback of the catalogue path.
    for (const auto& c : cases) {
        EXPECT_EQ(WallItem::GetTypeStringFromEnum(c.type), c.text) << static_cast<int>(c.type);
    }
}

// One change of type, starting from an item whose first type comes from its construction text.
struct RetypeCase {
    const char* name;
    const char* madeAs;  // type text at construction, on a 0.8 m wide item
    const char* symbolType;
    ItemType expected;
};

// The symbol type is compared exactly, so "Door" with a capital is unknown and becomes a window.
// The same text passed to the constructor would have made a door.
TEST_F(WallItemTest, SetTypeFromCatalogSelectionType) {
    const RetypeCase cases[] = {
        {"door back to door", "double_door", "door", ItemType::Door},
        {"door to double door, however narrow", "door", "double_door", ItemType::DoubleDoor},
        {"window to door", "window", "door", ItemType::Door},
        {"door to window", "door", "window", ItemType::Window},
        {"door to outlet", "door", "outlet", ItemType::Outlet},
        {"window to heater", "window", "heater", ItemType::Heater},
        {"unknown symbol type", "outlet", "lamp", ItemType::Window},
        {"capitalised symbol type", "door", "Door", ItemType::Window},
        {"empty symbol type", "heater", "", ItemType::Window},
    };
    for (const RetypeCase& c : cases) {
        // At 0.8 m the width rule cannot turn a door into a double one, so each starting type is
        // just the one its text names.
        WallItem item({0.0f, 2.0f, 0.0f}, {0.8f, 0.0f, 0.0f}, c.madeAs, false);
        WallItemCatalogSelection selection;
        selection.SymbolType = c.symbolType;
        // Filled in to show that the subtype has no say in the resulting type, which follows
        // SymbolType alone.
        selection.Subtype = "any";
        item.SetTypeFromCatalogSelectionType(selection);
        EXPECT_EQ(item.Type, c.expected) << c.name;
    }
}

TEST_F(WallItemTest, ADetectedDoubleDoorTurnsBackIntoADoorFromTheCatalogue) {
    // 1.6 m is over the 1.1 m limit, so the text "door" starts out as a double door. The assertion
    // makes sure of that, as the change back would otherwise prove nothing.
    WallItem item({0.0f, 2.0f, 0.0f}, {1.6f, 0.0f, 0.0f}, "door", false);
    ASSERT_EQ(item.Type, ItemType::DoubleDoor);
    WallItemCatalogSelection selection;
    selection.SymbolType = "door";
    item.SetTypeFromCatalogSelectionType(selection);
    // The width rule applies at construction only.
    EXPECT_EQ(item.Type, ItemType::Door);
}

// SetSubtype always stores the subtype but can only raise the confirmed flag. Passing false later
// means "not confirming now" and does not take the confirmation back.
TEST_F(WallItemTest, ConfirmationIsOneWay) {
    WallItem item({}, {}, "window", false);

    item.SetSubtype("window_1", false);
    EXPECT_EQ(item.Subtype, "window_1");
    EXPECT_FALSE(item.HasBeenConfirmed());

    item.SetSubtype("window_2", true);
    EXPECT_EQ(item.Subtype, "window_2");
    EXPECT_TRUE(item.HasBeenConfirmed());

    item.SetSubtype("window_3", false);
    EXPECT_EQ(item.Subtype, "window_3");
    EXPECT_TRUE(item.HasBeenConfirmed());

    // Clearing the subtype is allowed after confirmation, so a confirmed item may have no subtype.
    // Code that reads it cannot take the flag as proof of a value.
    item.SetSubtype(std::nullopt, false);
    EXPECT_EQ(item.Subtype, std::nullopt);
    EXPECT_TRUE(item.HasBeenConfirmed());
}

}  // namespace
}  // namespace orrin
