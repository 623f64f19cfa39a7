#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/ItemType.h"

namespace orrin {

// One symbol of a catalogue: its subtype key (also the translation key of its name) and where
// it is valid.
struct CatalogItem {
    std::string Type;
    std::string Sprite;  // the picture's name
    bool IsUsSymbol = false;
    bool IsUniversalSymbol = false;
};

// The symbols of one category of wall items, in display order.
struct CatalogItems {
    ItemType Type = ItemType::Door;
    bool ShouldFilterByUsSymbols = false;
    std::vector<CatalogItem> ListCatalogItems;

    // The symbols the user is offered: all of them, or, with the regional filter, those of the
    // active configuration's region (US symbols with imperial units) and the universal ones.
    std::vector<CatalogItem> GetListCatalogItems() const;
    // The same, for an explicit region.
    std::vector<CatalogItem> GetListCatalogItems(bool usesImperialUnits) const;
    // Whether that list, for that region, holds `item`.
    bool IsOffered(const CatalogItem& item, bool usesImperialUnits) const;
    // The first symbol of the unfiltered list with exactly this key, if any.
    std::optional<CatalogItem> GetCatalogItemFromSubtype(std::string_view type) const;

    // Reads a catalogue asset: {"Type": <ItemType value>, "ShouldFilterByUsSymbols": bool,
    // "ListCatalogItems": [{"Type", "Sprite", "IsUsSymbol", "IsUniversalSymbol"}, ...]}.
    // None, with the reason in `error`, when the text is not such a record.
    static std::optional<CatalogItems> Parse(std::string_view text, std::string& error);
};

}  // namespace orrin
