#pragma once

#include <optional>
#include <string>

#include "bridge/messages/NativeMessage.h"

namespace orrin {

// The user's choice of a symbol for the wall item being edited, from the module's catalogue or
// from the host's (message type 2).
struct WallItemCatalogSelection : NativeMessage {
    std::string SymbolType;
    std::optional<std::string> Subtype;  // none or empty: delete the item

    bool IsDoor() const { return SymbolType == "door" || SymbolType == "double_door"; }
    bool IsDoubleDoor() const { return SymbolType == "double_door"; }
    bool ShouldDeleteObject() const { return !Subtype || Subtype->empty(); }
};

}  // namespace orrin
