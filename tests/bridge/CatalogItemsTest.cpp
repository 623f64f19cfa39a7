#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "assets/CatalogDoorsJson.h"
#include "assets/CatalogHeatersJson.h"
#include "assets/CatalogOutletsJson.h"
#include "assets/CatalogWindowsJson.h"
#include "bridge/CatalogItems.h"
#include "bridge/ConfigManager.h"
#include "platform/json/JsonDocument.h"
#include "scenes/TranslationKeyLists.h"
#include "support/EngineFixture.h"

namespace orrin {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> CatalogTypesOf(const std::vector<CatalogItem>& items) {
    std::vector<std::string> types;
    for (const CatalogItem& item : items) {
        types.push_back(item.Type);
    }
    return types;
}

// One symbol of each region, plus one valid everywhere that is also flagged as a US symbol.
CatalogItems RegionalOutlets(bool filter) {
    return {ItemType::Outlet,
            filter,
            {{"us", "A", true, false},
             {"eu", "B", false, false},
             {"any", "C", false, true},
             {"us_any", "D", true, true}}};
}

TEST(CatalogItemsTest, TheRegionalFilterKeepsTheRegionsSymbolsAndTheUniversalOnesInOrder) {
    struct Case {
        bool filter;
        bool imperial;
        std::vector<std::string> offered;
    };
    const Case cases[] = {
        {false, false, {"us", "eu", "any", "us_any"}},
        {false, true, {"us", "eu", "any", "us_any"}},
        {true, true, {"us", "any", "us_any"}},
        {true, false, {"eu", "any", "us_any"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CatalogTypesOf(RegionalOutlets(c.filter).GetListCatalogItems(c.imperial)),
                  c.offered)
            << "filter " << c.filter << ", imperial " << c.imperial;
    }
}

class CatalogItemsConfigTest : public testing::EngineFixture {};

TEST_F(CatalogItemsConfigTest, TheFilterFollowsTheActiveConfigurationsUnits) {
    auto& config = scene().CreateObject("ConfigManager").AddComponent<ConfigManager>();
    const CatalogItems outlets = RegionalOutlets(true);
    config.CaptureConfig->IsUsingImperialMetrics = true;
    EXPECT_THAT(CatalogTypesOf(outlets.GetListCatalogItems()), ElementsAre("us", "any", "us_any"));
    config.CaptureConfig->IsUsingImperialMetrics = false;
    EXPECT_THAT(CatalogTypesOf(outlets.GetListCatalogItems()), ElementsAre("eu", "any", "us_any"));
}

TEST(CatalogItemsTest, ASubtypeIsLookedUpExactlyInTheWholeList) {
    CatalogItems outlets = RegionalOutlets(true);
    outlets.ListCatalogItems.push_back({"eu", "second", false, false});
    // Found although the filter of either region would leave it out.
    ASSERT_TRUE(outlets.GetCatalogItemFromSubtype("us").has_value());
    EXPECT_EQ(outlets.GetCatalogItemFromSubtype("eu")->Sprite, "B") << "the first of two";
    EXPECT_FALSE(outlets.GetCatalogItemFromSubtype("EU").has_value());
    EXPECT_FALSE(outlets.GetCatalogItemFromSubtype("").has_value());
}

TEST(CatalogItemsTest, AnAssetThatIsNoCatalogueIsRefusedWithItsReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"not json", "not a JSON text"},
        {R"({"Type":9,"ListCatalogItems":[]})", "Type 9 is no wall item type"},
        {R"({"Type":"door","ListCatalogItems":[]})", "Type"},
        {R"({"Type":0})", "ListCatalogItems is not a list"},
        {R"({"Type":0,"ListCatalogItems":[3]})", "no object"},
        {R"({"Type":0,"ListCatalogItems":[{"Sprite":"A"}]})", "a symbol has no Type"},
        {R"({"Type":0,"ListCatalogItems":[{"Type":"a","IsUsSymbol":"yes"}]})", "IsUsSymbol"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CatalogItems::Parse(c.text, error).has_value()) << c.text;
        EXPECT_THAT(error, ::testing::HasSubstr(c.reason)) << c.text;
    }
    std::string error;
    const auto read = CatalogItems::Parse(
        R"({"Type":3,"ShouldFilterByUsSymbols":true,"ListCatalogItems":[{"Type":"a","Sprite":"S","IsUsSymbol":true}]})",
        error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(read->Type, ItemType::Outlet);
    EXPECT_TRUE(read->ShouldFilterByUsSymbols);
    ASSERT_EQ(read->ListCatalogItems.size(), 1u);
    EXPECT_EQ(read->ListCatalogItems[0].Sprite, "S");
    EXPECT_TRUE(read->ListCatalogItems[0].IsUsSymbol);
    EXPECT_FALSE(read->ListCatalogItems[0].IsUniversalSymbol);
}

// The shipped catalogues: each reads, is of its category, offers something in both regions, and
// every symbol has a picture, an English name and a place in the keys the scene asks for.
TEST(CatalogItemsTest, ShippedCataloguesAreCompleteInEveryRegion) {
    const std::filesystem::path assets = ORRIN_ASSETS_DIR;
    std::ifstream englishFile(assets / "translations" / "en.json");
    std::stringstream englishText;
    englishText << englishFile.rdbuf();
    platform::JsonDocument english;
    ASSERT_TRUE(english.Parse(englishText.str()));
    const auto keys = TranslationKeyLists::ArCapture().ListKeysToLoad;
    const std::set<std::string> asked(keys.begin(), keys.end());

    struct Shipped {
        std::string_view text;
        ItemType type;
    };
    const Shipped shipped[] = {{assets::CatalogDoorsJson(), ItemType::Door},
                               {assets::CatalogWindowsJson(), ItemType::Window},
                               {assets::CatalogOutletsJson(), ItemType::Outlet},
                               {assets::CatalogHeatersJson(), ItemType::Heater}};
    std::set<std::string> seen;
    for (const Shipped& s : shipped) {
        std::string error;
        const auto catalog = CatalogItems::Parse(s.text, error);
        ASSERT_TRUE(catalog.has_value()) << error;
        EXPECT_EQ(catalog->Type, s.type);
        EXPECT_FALSE(catalog->GetListCatalogItems(true).empty());
        EXPECT_FALSE(catalog->GetListCatalogItems(false).empty());
        for (const CatalogItem& item : catalog->ListCatalogItems) {
            EXPECT_TRUE(seen.insert(item.Type).second) << "one key per symbol: " << item.Type;
            EXPECT_TRUE(std::filesystem::exists(assets / "sprites" / (item.Sprite + ".png")))
                << item.Sprite;
            EXPECT_EQ(asked.count(item.Type), 1u) << item.Type;
            std::string_view name;
            EXPECT_EQ(english.root()[item.Type].get_string().get(name), simdjson::SUCCESS)
                << item.Type;
        }
    }
}

}  // namespace
}  // namespace orrin
