/*
 * Decides what kind of item a wall marking is and records the user's later choices. The
 * constructor derives the kind from a type text and, for doors, from the width between the
 * corners; SetTypeFromCatalogSelectionType can replace it afterwards. Subtype and confirmation are
 * set separately and do not affect the kind.
 */
#include "bridge/WallItem.h"

#include <cmath>
#include <utility>

#include "bridge/WallItemCatalogSelection.h"
#include "platform/runtime/Random.h"

namespace orrin {

namespace {

// Width on the floor only: a door's corners differ in height by the door's height, which says
// nothing about how wide it is. Differences in double so a width of exactly 1.1 m between float
// corners isn't lost to float rounding.
double HorizontalDistance(const platform::Vec3& a, const platform::Vec3& b) {
    const double dx = static_cast<double>(b.x) - static_cast<double>(a.x);
    const double dz = static_cast<double>(b.z) - static_cast<double>(a.z);
    // Corners (0, 2, 0) and (0.9, 0, 0) are 0.9 apart here, although about 2.19 apart in space.
    return std::sqrt(dx * dx + dz * dz);
}

ItemType TypeFromText(std::string_view type, const platform::Vec3& startCorner,
                      const platform::Vec3& endCorner) {
    if (type == WallItem::WINDOW_TYPE) {
        return ItemType::Window;
    }
    if (type == WallItem::DOUBLE_DOOR_TYPE) {
        return ItemType::DoubleDoor;
    }
    if (type == WallItem::OUTLET_TYPE) {
        return ItemType::Outlet;
    }
    if (type == WallItem::HEATER_TYPE) {
        return ItemType::Heater;
    }
    // The plain "door" text arrives here as well, so a door 0.9 m wide stays single while one 1.2
    // m wide becomes double.
    return HorizontalDistance(startCorner, endCorner) >= WallItem::DOUBLE_DOOR_MIN_WIDTH
               ? ItemType::DoubleDoor
               : ItemType::Door;
}

}  // namespace

// The kind is worked out once from these arguments; changing the public corners later does not
// update it.
WallItem::WallItem(platform::Vec3 startCorner, platform::Vec3 endCorner, std::string_view type,
                   bool isManuallyMade)
    : StartCorner(startCorner),
      EndCorner(endCorner),
      Type(TypeFromText(type, startCorner, endCorner)),
      guid_(platform::Random::NewUuid()),
      isManuallyMade_(isManuallyMade) {}

std::string_view WallItem::GetTypeStringFromEnum(ItemType type) {
    switch (type) {
        case ItemType::Door:
            return DOOR_TYPE;
        case ItemType::DoubleDoor:
            return DOUBLE_DOOR_TYPE;
        case ItemType::Window:
            return WINDOW_TYPE;
        case ItemType::Outlet:
            return OUTLET_TYPE;
        case ItemType::Heater:
            return HEATER_TYPE;
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return WINDOW_TYPE;
}

void WallItem::SetSubtype(std::optional<std::string> subtype, bool confirm) {
    // Replaces the old subtype even with an empty one, which clears the choice but leaves the
    // confirmation as it was.
    Subtype = std::move(subtype);
    if (confirm) {
        hasBeenConfirmed_ = true;
    }
}

void WallItem::SetTypeFromCatalogSelectionType(const WallItemCatalogSelection& catalogSelection) {
    // The door test comes first, so the symbol text is compared only for other choices. Whatever
    // matches neither outlet nor heater becomes a window, whereas the constructor falls back to a
    // door.
    if (catalogSelection.IsDoor()) {
        Type = catalogSelection.IsDoubleDoor() ? ItemType::DoubleDoor : ItemType::Door;
    } else if (catalogSelection.SymbolType == OUTLET_TYPE) {
        Type = ItemType::Outlet;
    } else if (catalogSelection.SymbolType == HEATER_TYPE) {
        Type = ItemType::Heater;
    } else {
        Type = ItemType::Window;
    }
}

}  // namespace orrin
