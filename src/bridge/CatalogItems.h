#pragma once

#include <string>
#include <vector>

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
    bool ShouldFilterByUsSymbols = false;
    std::vector<CatalogItem> ListCatalogItems;
};

}  // namespace orrin
