#include "bridge/CatalogItems.h"

#include "bridge/ConfigManager.h"
#include "platform/json/JsonReader.h"

namespace orrin {

std::vector<CatalogItem> CatalogItems::GetListCatalogItems() const {
    if (!ShouldFilterByUsSymbols) {
        return ListCatalogItems;
    }
    return GetListCatalogItems(ConfigManager::Current()->IsUsingImperialMetrics);
}

std::vector<CatalogItem> CatalogItems::GetListCatalogItems(bool usesImperialUnits) const {
    if (!ShouldFilterByUsSymbols) {
        return ListCatalogItems;
    }
    std::vector<CatalogItem> items;
    for (const CatalogItem& item : ListCatalogItems) {
        if (IsOffered(item, usesImperialUnits)) {
            items.push_back(item);
        }
    }
    return items;
}

bool CatalogItems::IsOffered(const CatalogItem& item, bool usesImperialUnits) const {
    return !ShouldFilterByUsSymbols || item.IsUniversalSymbol ||
           item.IsUsSymbol == usesImperialUnits;
}

std::optional<CatalogItem> CatalogItems::GetCatalogItemFromSubtype(std::string_view type) const {
    for (const CatalogItem& item : ListCatalogItems) {
        if (item.Type == type) {
            return item;
        }
    }
    return std::nullopt;
}

std::optional<CatalogItems> CatalogItems::Parse(std::string_view text, std::string& error) {
    platform::JsonDocument document;
    if (!document.Parse(text)) {
        error = "not a JSON text";
        return std::nullopt;
    }
    platform::JsonReader reader(document, platform::JsonReadMode::Exact);
    CatalogItems catalog;
    std::int32_t type = 0;
    reader.Member("Type", type);
    reader.Member("ShouldFilterByUsSymbols", catalog.ShouldFilterByUsSymbols);
    if (!reader.Finish(error)) {
        return std::nullopt;
    }
    if (type < static_cast<std::int32_t>(ItemType::Door) ||
        type > static_cast<std::int32_t>(ItemType::Heater)) {
        error = "Type " + std::to_string(type) + " is no wall item type";
        return std::nullopt;
    }
    catalog.Type = static_cast<ItemType>(type);
    simdjson::dom::array list;
    if (document.root()["ListCatalogItems"].get_array().get(list) != simdjson::SUCCESS) {
        error = "ListCatalogItems is not a list";
        return std::nullopt;
    }
    for (simdjson::dom::element element : list) {
        if (!element.is_object()) {
            error = "ListCatalogItems holds an element that is no object";
            return std::nullopt;
        }
        platform::JsonReader itemReader(element, platform::JsonReadMode::Exact);
        CatalogItem item;
        itemReader.Member("Type", item.Type);
        itemReader.Member("Sprite", item.Sprite);
        itemReader.Member("IsUsSymbol", item.IsUsSymbol);
        itemReader.Member("IsUniversalSymbol", item.IsUniversalSymbol);
        if (!itemReader.Finish(error)) {
            return std::nullopt;
        }
        if (item.Type.empty()) {
            error = "a symbol has no Type";
            return std::nullopt;
        }
        catalog.ListCatalogItems.push_back(std::move(item));
    }
    return catalog;
}

}  // namespace orrin
