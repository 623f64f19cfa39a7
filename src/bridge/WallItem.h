#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "bridge/ItemType.h"
#include "platform/math/Vec3.h"

namespace orrin {

struct WallItemCatalogSelection;

// A door, double door, window, outlet or heater marked on a wall (or an object placed on the
// ceiling): two opposite corners, its kind, the catalogue symbol chosen for it, where it came
// from and whether the user confirmed it. The doors-and-windows step owns it through the actor
// that shows it; the catalogue and the room result only read it.
//
// The public data members come first and in this order because the room result writes them in
// declaration order.
class WallItem {
public:
    static constexpr double DOUBLE_DOOR_MIN_WIDTH = 1.1;  // metres
    static constexpr std::string_view DOOR_TYPE = "door";
    static constexpr std::string_view DOUBLE_DOOR_TYPE = "double_door";
    static constexpr std::string_view WINDOW_TYPE = "window";
    static constexpr std::string_view OUTLET_TYPE = "outlet";
    static constexpr std::string_view HEATER_TYPE = "heater";

    // A fresh item with a new random Guid, no subtype and not confirmed. `type` is one of the
    // type texts, compared exactly; anything else counts as a door, and a door at least
    // DOUBLE_DOOR_MIN_WIDTH wide on the floor is a double door. Needs a current player (the
    // Guid comes from its random source).
    WallItem(platform::Vec3 startCorner, platform::Vec3 endCorner, std::string_view type,
             bool isManuallyMade);

    // The type text of `type`; values outside the enumeration give "window".
    static std::string_view GetTypeStringFromEnum(ItemType type);

    // Confirming is one-way: a later call with confirm false keeps a confirmed item confirmed.
    void SetSubtype(std::optional<std::string> subtype, bool confirm);
    // Retypes the item from the user's catalogue choice. The width rule of construction does not
    // apply: the user has the last word on single or double door.
    void SetTypeFromCatalogSelectionType(const WallItemCatalogSelection& catalogSelection);

    const std::string& Guid() const { return guid_; }
    // Detected items take the identifier the host gave them.
    void SetGuid(std::string guid) { guid_ = std::move(guid); }
    bool IsManuallyMade() const { return isManuallyMade_; }
    bool HasBeenConfirmed() const { return hasBeenConfirmed_; }

    platform::Vec3 StartCorner;  // world space: the top corner of a detection, or the first point
    platform::Vec3 EndCorner;    // the opposite corner
    ItemType Type = ItemType::Door;
    std::optional<std::string> Subtype;  // the catalogue symbol; none until chosen

private:
    std::string guid_;
    bool isManuallyMade_ = false;
    bool hasBeenConfirmed_ = false;
};

}  // namespace orrin
