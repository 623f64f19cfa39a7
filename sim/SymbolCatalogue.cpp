#include "sim/SymbolCatalogue.h"

#include <simdjson.h>

#include <algorithm>

#include "sim/SimAssets.h"

namespace orrin::sim {

namespace {

// The catalogue files in the order of the categories.
constexpr std::string_view kCatalogueFiles[] = {"doors", "windows", "outlets", "heaters"};
constexpr std::string_view kCategoryNames[] = {"Door", "Window", "Outlet", "Heater"};

}  // namespace

const SymbolCatalogue& SymbolCatalogue::Shipped() {
    static const SymbolCatalogue catalogue;
    return catalogue;
}

int SymbolCatalogue::CategoryIndex(OpeningKind kind) {
    switch (kind) {
        case OpeningKind::Door:
        case OpeningKind::DoubleDoor:
            return 0;
        case OpeningKind::Window:
            return 1;
        case OpeningKind::Outlet:
            return 2;
        case OpeningKind::Heater:
            return 3;
    }
    return 0;
}

std::string_view SymbolCatalogue::Category(OpeningKind kind) {
    return kCategoryNames[CategoryIndex(kind)];
}

std::string_view SymbolCatalogue::ObjectType(OpeningKind kind) {
    return Room::KindName(kind);
}

// A metric user is offered the symbols that are not the US ones, and those valid everywhere.
SymbolCatalogue::SymbolCatalogue() {
    simdjson::dom::parser parser;
    for (const EmbeddedFile& file : SimAssets::Catalogs()) {
        const auto* name =
            std::find(std::begin(kCatalogueFiles), std::end(kCatalogueFiles), file.name);
        if (name == std::end(kCatalogueFiles)) {
            continue;
        }
        std::vector<std::string>& symbols =
            symbols_[static_cast<size_t>(name - std::begin(kCatalogueFiles))];
        simdjson::dom::array items;
        const simdjson::padded_string padded(file.text);
        if (parser.parse(padded)["ListCatalogItems"].get_array().get(items) != simdjson::SUCCESS) {
            continue;
        }
        for (simdjson::dom::element item : items) {
            std::string_view type;
            bool us = false;
            bool universal = false;
            if (item["Type"].get_string().get(type) != simdjson::SUCCESS) {
                continue;
            }
            // A flag left out is false.
            const bool usRead = item["IsUsSymbol"].get_bool().get(us) == simdjson::SUCCESS;
            const bool universalRead =
                item["IsUniversalSymbol"].get_bool().get(universal) == simdjson::SUCCESS;
            if (!(usRead && us) || (universalRead && universal)) {
                symbols.emplace_back(type);
            }
        }
    }
}

const std::vector<std::string>& SymbolCatalogue::Symbols(OpeningKind kind) const {
    return symbols_[CategoryIndex(kind)];
}

bool SymbolCatalogue::Offers(OpeningKind kind, std::string_view symbol) const {
    const std::vector<std::string>& symbols = Symbols(kind);
    return std::find(symbols.begin(), symbols.end(), symbol) != symbols.end();
}

std::string SymbolCatalogue::SymbolOf(const Opening& opening) const {
    if (!opening.symbol.empty()) {
        return opening.symbol;
    }
    const std::vector<std::string>& symbols = Symbols(opening.kind);
    return symbols.empty() ? std::string() : symbols.front();
}

}  // namespace orrin::sim
