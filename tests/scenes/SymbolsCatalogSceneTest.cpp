// The symbol catalogue in the AR capture scene, used as a host does: through orrin_press and
// orrin_drag on its named controls.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "api/Module.h"
#include "bridge/ICatalogListener.h"
#include "bridge/WallItem.h"
#include "orrin/orrin.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "scenes/SceneCatalog.h"
#include "support/CaptureDriver.h"
#include "support/TestHost.h"
#include "ui/SymbolsCatalog.h"

namespace orrin {
namespace {

using ::testing::IsEmpty;

class SceneCatalogChoices : public ICatalogListener {
public:
    void OnWallItemCatalogSelection(const WallItemCatalogSelection& catalogSelection) override {
        choices.push_back(catalogSelection);
    }
    std::vector<WallItemCatalogSelection> choices;
};

class SymbolsCatalogSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver.OpenArCapture();
        host.ClearRecords();
    }

    SymbolsCatalog* Catalog() {
        return driver.Inside([]() -> SymbolsCatalog* {
            for (const auto& scene : platform::Player::Current().scenes()) {
                for (const auto& object : scene->objects()) {
                    if (auto* catalog = object->GetComponent<SymbolsCatalog>()) {
                        return catalog;
                    }
                }
            }
            return nullptr;
        });
    }
    // Opens the sheet for a fresh item of `type`, as the doors-and-windows step would.
    void OpenFor(const char* type, std::optional<std::string> subtype) {
        SymbolsCatalog* catalog = Catalog();
        ASSERT_NE(catalog, nullptr);
        driver.Inside([&] {
            item = std::make_unique<WallItem>(platform::Vec3{0.0f, 1.0f, 0.0f},
                                              platform::Vec3{0.8f, 0.0f, 0.0f}, type, false);
            item->SetSubtype(std::move(subtype), false);
            catalog->Show(&listener, item.get(), nullptr);
        });
        driver.Frames(40);
    }
    std::map<std::string, int> NameCounts() {
        return driver.Inside([] {
            std::map<std::string, int> counts;
            for (const auto& scene : platform::Player::Current().scenes()) {
                for (const auto& object : scene->objects()) {
                    if (!object->IsDestroyed()) {
                        ++counts[object->name()];
                    }
                }
            }
            return counts;
        });
    }
    int32_t Press(const char* name) { return orrin_press(host.module(), name); }
    int32_t Drag(const char* name, int32_t phase, float y) {
        return orrin_drag(host.module(), name, phase, 400.0f, y);
    }

    testing::TestHost host;
    testing::CaptureDriver driver{host};
    SceneCatalogChoices listener;
    std::unique_ptr<WallItem> item;
};

// A host names the control it presses, so no two objects of the scene may share a catalogue
// control's name, the symbol cells included.
TEST_F(SymbolsCatalogSceneTest, EveryCatalogueControlHasANameOfItsOwn) {
    OpenFor("outlet", "catalog_outlet_data");
    const std::map<std::string, int> counts = NameCounts();
    for (const char* name :
         {"CatalogCanvas", "CatalogCategoriesPage", "CatalogSymbolsPage", "CatalogCategory_Door",
          "CatalogCategory_Window", "CatalogCategory_Outlet", "CatalogCategory_Heater",
          "CatalogBackButton", "CatalogDeleteButton", "CatalogSymbolsList",
          "Symbol_catalog_outlet_schuko", "Symbol_catalog_outlet_type_g",
          "Symbol_catalog_outlet_data"}) {
        const auto found = counts.find(name);
        EXPECT_TRUE(found != counts.end() && found->second == 1) << name;
    }
    for (const auto& [name, count] : counts) {
        if (name.rfind("Symbol_", 0) == 0 || name.rfind("Catalog", 0) == 0) {
            EXPECT_EQ(count, 1) << name;
        }
    }
}

TEST_F(SymbolsCatalogSceneTest, AHostPressesACategoryAndASymbolAndTheSheetCloses) {
    OpenFor("window", std::nullopt);
    EXPECT_EQ(Press("Symbol_catalog_window_fixed"), ORRIN_ERROR_NOT_INTERACTABLE)
        << "the symbol page is not shown yet";
    ASSERT_EQ(Press("CatalogCategory_Heater"), ORRIN_OK);
    driver.Frames(40);
    ASSERT_EQ(listener.choices.size(), 1u);
    EXPECT_EQ(listener.choices[0].SymbolType, "heater");
    EXPECT_EQ(listener.choices[0].Subtype, "catalog_heater_radiator");

    ASSERT_EQ(Press("Symbol_catalog_heater_towel_rail"), ORRIN_OK);
    ASSERT_EQ(listener.choices.size(), 2u);
    EXPECT_EQ(listener.choices[1].Subtype, "catalog_heater_towel_rail");
    driver.Frames(40);
    EXPECT_FALSE(Catalog()->IsShowing());
    EXPECT_EQ(Press("CatalogDeleteButton"), ORRIN_ERROR_NOT_INTERACTABLE) << "closed";
    EXPECT_THAT(host.CallsTo("showCatalogForWallItem"), IsEmpty());
    EXPECT_THAT(host.CallsTo("closeCatalog"), IsEmpty());
}

TEST_F(SymbolsCatalogSceneTest, AHostDragsTheSheetDownToCloseIt) {
    OpenFor("door", "catalog_door_folding");
    ASSERT_EQ(Drag("CatalogSymbolsPage", ORRIN_TOUCH_BEGAN, 600.0f), ORRIN_OK);
    ASSERT_EQ(Drag("CatalogSymbolsPage", ORRIN_TOUCH_MOVED, 560.0f), ORRIN_OK);
    ASSERT_EQ(Drag("CatalogSymbolsPage", ORRIN_TOUCH_ENDED, 560.0f), ORRIN_OK);
    driver.Frames(40);
    EXPECT_TRUE(Catalog()->IsShowing()) << "40 pixels spring back";
    ASSERT_EQ(Drag("CatalogSymbolsPage", ORRIN_TOUCH_BEGAN, 600.0f), ORRIN_OK);
    ASSERT_EQ(Drag("CatalogSymbolsPage", ORRIN_TOUCH_MOVED, 400.0f), ORRIN_OK);
    ASSERT_EQ(Drag("CatalogSymbolsPage", ORRIN_TOUCH_ENDED, 400.0f), ORRIN_OK);
    EXPECT_FALSE(Catalog()->IsShowing());
    // While it slides away its controls still take presses, and do nothing.
    EXPECT_EQ(Press("CatalogDeleteButton"), ORRIN_OK);
    EXPECT_EQ(Press("Symbol_catalog_door_sliding"), ORRIN_OK);
    driver.Frames(40);
    EXPECT_THAT(listener.choices, IsEmpty());
    EXPECT_EQ(Drag("CatalogSymbolsPage", ORRIN_TOUCH_BEGAN, 600.0f), ORRIN_ERROR_NOT_FOUND);
    EXPECT_THAT(host.Errors(), ::testing::Contains(::testing::HasSubstr("CatalogSymbolsPage")));
}

// The catalogue goes with its scene; its names then answer as any unknown name does.
TEST_F(SymbolsCatalogSceneTest, AfterTheSceneChangedItsControlsAreSimplyNotFound) {
    OpenFor("window", "catalog_window_fixed");
    ASSERT_EQ(Drag("CatalogSymbolsPage", ORRIN_TOUCH_BEGAN, 600.0f), ORRIN_OK);
    // The engine replaces the capture scene (the host cannot from here, so the test does).
    driver.Inside([] { platform::Player::Current().LoadScene(SceneCatalog::kSensorCapture); });
    driver.Frames(2);
    EXPECT_EQ(Catalog(), nullptr);
    EXPECT_EQ(Press("CatalogDeleteButton"), ORRIN_ERROR_NOT_FOUND);
    EXPECT_EQ(Press("Symbol_catalog_window_fixed"), ORRIN_ERROR_NOT_FOUND);
    EXPECT_EQ(Drag("CatalogSymbolsPage", ORRIN_TOUCH_ENDED, 400.0f), ORRIN_ERROR_NOT_FOUND);
    driver.Frames(40);
    EXPECT_THAT(listener.choices, IsEmpty());
}

}  // namespace
}  // namespace orrin
