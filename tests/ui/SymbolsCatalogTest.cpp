#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/DetectedObjectActor.h"
#include "bridge/ConfigManager.h"
#include "bridge/HostInterfaceService.h"
#include "bridge/ICatalogListener.h"
#include "bridge/WallItem.h"
#include "platform/input/DragEvents.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollSnapList.h"
#include "scenes/SceneBasics.h"
#include "scenes/SymbolsCatalogLayout.h"
#include "support/EngineFixture.h"
#include "support/RecordingNativeInterface.h"
#include "ui/SymbolCategoryCell.h"
#include "ui/SymbolCell.h"
#include "ui/SymbolsCatalog.h"

namespace orrin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What the doors-and-windows step would hear from the sheet.
class CatalogChoiceRecorder : public ICatalogListener {
public:
    void OnWallItemCatalogSelection(const WallItemCatalogSelection& catalogSelection) override {
        choices.push_back(catalogSelection);
    }
    std::vector<WallItemCatalogSelection> choices;
};

// The scene's sheet with the shipped catalogues, closed, under a screen-sized canvas, and a wall
// item to open it for. Metric units unless a test says otherwise.
class SymbolsCatalogTest : public testing::EngineFixture {
protected:
    SymbolsCatalogTest() {
        SymbolsCatalogLayout::RegisterTemplates(player);
        HostInterfaceService::Set(player, host);
        SceneBasics::AddEventManager(scene());
        config = &scene().CreateObject("ConfigManager").AddComponent<ConfigManager>();
        platform::SceneObject& canvas = SceneBasics::AddCanvas(scene());
        canvas.SetActive(false);  // wakes whole, as a scene does once it is built
        catalog = &SymbolsCatalogLayout::Build(scene(), canvas);
        canvas.SetActive(true);
    }

    WallItem& Item(const char* type, std::optional<std::string> subtype, bool confirmed = false,
                   float width = 0.8f) {
        item = std::make_unique<WallItem>(platform::Vec3{0.0f, 1.0f, 0.0f},
                                          platform::Vec3{width, 0.0f, 0.0f}, type, false);
        item->SetSubtype(std::move(subtype), confirmed);
        return *item;
    }
    void Open(WallItem& wallItem, DetectedObjectActor* actor = nullptr) {
        catalog->Show(&listener, &wallItem, actor);
    }
    // Long enough for every fade, slide and close of the sheet.
    void Settle() { Frames(40); }

    platform::SceneObject* Find(const std::string& name) {
        for (const auto& object : scene().objects()) {
            if (object->name() == name && !object->IsDestroyed()) {
                return object.get();
            }
        }
        return nullptr;
    }
    platform::Button::PressResult Press(const std::string& name) {
        platform::SceneObject* object = Find(name);
        EXPECT_NE(object, nullptr) << name;
        auto* button = object != nullptr ? object->GetComponent<platform::Button>() : nullptr;
        EXPECT_NE(button, nullptr) << name;
        return button != nullptr ? button->Press() : platform::Button::PressResult::Inactive;
    }
    // Drags the page `down` pixels and lets go.
    void DragDown(const std::string& page, float down) {
        platform::SceneObject& target = *Find(page);
        platform::DragEvents::Send(target, platform::DragPhase::Begin, {300.0f, 900.0f});
        platform::DragEvents::Send(target, platform::DragPhase::Drag, {300.0f, 900.0f - down});
        platform::DragEvents::Send(target, platform::DragPhase::End, {300.0f, 900.0f - down});
    }
    bool Active(const std::string& name) {
        platform::SceneObject* object = Find(name);
        return object != nullptr && object->activeInHierarchy();
    }
    std::vector<std::string> CellTypes() {
        std::vector<std::string> types;
        for (const auto& cell : catalog->cells()) {
            types.push_back(cell->Item.Type);
        }
        return types;
    }
    float PageY(const std::string& page) {
        return Find(page)->GetComponent<platform::RectTransform>()->WorldPositionInPixels().y;
    }
    float AnchoredX(platform::RectTransform& rect) { return rect.anchoredPosition().x; }

    std::shared_ptr<testing::RecordingNativeInterface> host =
        std::make_shared<testing::RecordingNativeInterface>();
    ConfigManager* config = nullptr;
    SymbolsCatalog* catalog = nullptr;
    CatalogChoiceRecorder listener;
    std::unique_ptr<WallItem> item;
};

TEST_F(SymbolsCatalogTest, OpensOnTheCategoryOfTheItemAndOnItsSymbolWhenTheListHasIt) {
    struct Case {
        const char* type;
        float width;
        std::optional<std::string> subtype;
        int category;
        bool symbolsPage;
        const char* header;
    };
    const Case cases[] = {
        {"door", 0.8f, "catalog_door_sliding", 0, true, "CatalogDoor"},
        // A double door shows the door catalogue.
        {"door", 1.4f, "catalog_door_pocket", 0, true, "CatalogDoor"},
        {"window", 0.8f, std::nullopt, 1, false, "CatalogWindow"},
        // A US symbol is not offered with metric units: nothing is selected.
        {"window", 0.8f, "catalog_window_single_hung", 1, false, "CatalogWindow"},
        {"outlet", 0.8f, "catalog_outlet_schuko", 2, true, "CatalogOutlet"},
        {"heater", 0.8f, "no_such_symbol", 3, false, "CatalogHeater"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.subtype.value_or("(none)"));
        WallItem& wallItem = Item(c.type, c.subtype, true, c.width);
        Open(wallItem);
        Settle();
        EXPECT_TRUE(catalog->IsShowing());
        EXPECT_TRUE(Active("CatalogCanvas"));
        EXPECT_EQ(catalog->selectedCategory(), c.category);
        EXPECT_EQ(Active("CatalogSymbolsPage"), c.symbolsPage);
        EXPECT_EQ(Active("CatalogCategoriesPage"), !c.symbolsPage);
        EXPECT_EQ(catalog->selectedSubtypeNow().has_value(), c.symbolsPage);
        EXPECT_EQ(catalog->ItemsHeaderCategoryIcon->sprite(), c.header);
        // The highlight rests beside the category's cell.
        auto& cellRect = *catalog->ListCategoryCells[static_cast<size_t>(c.category)]
                              ->gameObject()
                              .GetComponent<platform::RectTransform>();
        EXPECT_FLOAT_EQ(AnchoredX(*catalog->SelectedCategoryBackground),
                        std::round(AnchoredX(cellRect) + 6.0f));
        for (const auto& cell : catalog->cells()) {
            const bool chosen = c.symbolsPage && cell->Item.Type == *c.subtype;
            EXPECT_EQ(cell->CellBackground->color().a > 0.0f, chosen) << cell->Item.Type;
            EXPECT_EQ(cell->gameObject().name(), "Symbol_" + cell->Item.Type);
            // No translations here: a name shows as its key.
            EXPECT_EQ(cell->SymbolName->text(), cell->Item.Type);
            EXPECT_EQ(cell->SymbolImage->sprite(), cell->Item.Sprite);
            if (chosen) {
                EXPECT_EQ(catalog->ItemsScroll->currentPanel(), &cell - &catalog->cells().front());
            }
        }
        catalog->Hide();
        Settle();
        EXPECT_FALSE(Active("CatalogCanvas"));
    }
    EXPECT_THAT(listener.choices, IsEmpty()) << "opening chooses nothing";
    EXPECT_THAT(host->operations, IsEmpty()) << "the sheet tells the host nothing";
    EXPECT_THAT(bridge.errors, IsEmpty());
}

TEST_F(SymbolsCatalogTest, TheListFollowsTheUnitsOfTheActiveConfiguration) {
    config->CaptureConfig->IsUsingImperialMetrics = true;
    Open(Item("outlet", "catalog_outlet_gfci"));
    Settle();
    EXPECT_THAT(CellTypes(),
                ElementsAre("catalog_outlet_type_b", "catalog_outlet_gfci", "catalog_outlet_data"));
    catalog->Hide();
    config->CaptureConfig->IsUsingImperialMetrics = false;
    Open(Item("outlet", "catalog_outlet_gfci"));
    Settle();
    EXPECT_THAT(CellTypes(), ElementsAre("catalog_outlet_schuko", "catalog_outlet_type_g",
                                         "catalog_outlet_data"));
    EXPECT_TRUE(Active("CatalogCategoriesPage")) << "the US symbol is not offered here";
}

TEST_F(SymbolsCatalogTest, TheCheckMarkShowsOnlyForAConfirmedItem) {
    for (const bool confirmed : {true, false}) {
        Open(Item("window", "catalog_window_fixed", confirmed));
        Settle();
        EXPECT_FLOAT_EQ(catalog->SelectedItemCheckmark->color().a, confirmed ? 1.0f : 0.0f);
        // Scrolling the list hides it until a symbol is chosen again.
        catalog->OnItemsScrollBegin();
        Settle();
        EXPECT_FLOAT_EQ(catalog->SelectedItemCheckmark->color().a, 0.0f);
        catalog->Hide();
        Settle();
    }
}

TEST_F(SymbolsCatalogTest, TappingASymbolReportsItOnceClosesTheSheetAndConfirmsTheActor) {
    platform::SceneObject& actorObject = scene().CreateObject("Detected");
    auto& actor = actorObject.AddComponent<DetectedObjectActor>();
    auto& renderer = actorObject.AddComponent<platform::MeshRenderer>();
    renderer.SetMaterial(std::make_shared<platform::Material>());
    actor.CubeRenderer = &renderer;

    Open(Item("window", "catalog_window_casement"), &actor);
    Settle();
    EXPECT_EQ(renderer.material()->color, actor.SelectionInProgressColor);
    // Two taps in one frame: the first closes the sheet, the second finds it closing.
    EXPECT_EQ(Press("Symbol_catalog_window_sliding"), platform::Button::PressResult::Pressed);
    Press("Symbol_catalog_window_fixed");
    ASSERT_EQ(listener.choices.size(), 1u);
    EXPECT_EQ(listener.choices[0].SymbolType, "window");
    EXPECT_EQ(listener.choices[0].Subtype, "catalog_window_sliding");
    EXPECT_FALSE(catalog->IsShowing());
    EXPECT_TRUE(Active("CatalogCanvas")) << "it slides away first";
    Settle();
    EXPECT_FALSE(Active("CatalogCanvas"));
    EXPECT_EQ(renderer.material()->color, actor.ConfirmedSelectionColor);

    // Out of range, or on a closed sheet: nothing.
    Open(Item("window", "catalog_window_casement"));
    Settle();
    catalog->OnItemSelected(-1);
    catalog->OnItemSelected(99);
    EXPECT_TRUE(catalog->IsShowing());
    catalog->Hide();
    catalog->OnItemSelected(0);
    EXPECT_EQ(listener.choices.size(), 1u);
}

TEST_F(SymbolsCatalogTest, AnotherCategoryReportsItsFirstSymbolAtOnceWithoutClosing) {
    struct Case {
        bool imperial;
        const char* category;
        const char* symbolType;
        const char* first;
    };
    const Case cases[] = {
        {false, "CatalogCategory_Outlet", "outlet", "catalog_outlet_schuko"},
        {true, "CatalogCategory_Outlet", "outlet", "catalog_outlet_type_b"},
        {true, "CatalogCategory_Heater", "heater", "catalog_heater_radiator"},
        {false, "CatalogCategory_Door", "door", "catalog_door_single_swing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        listener.choices.clear();
        config->CaptureConfig->IsUsingImperialMetrics = c.imperial;
        Open(Item("window", std::nullopt));
        Settle();
        ASSERT_TRUE(Active("CatalogCategoriesPage"));
        // The second tap of a double tap finds the categories gone.
        EXPECT_EQ(Press(c.category), platform::Button::PressResult::Pressed);
        EXPECT_EQ(Press(c.category), platform::Button::PressResult::Inactive);
        Settle();
        ASSERT_EQ(listener.choices.size(), 1u);
        EXPECT_EQ(listener.choices[0].SymbolType, c.symbolType);
        EXPECT_EQ(listener.choices[0].Subtype, c.first);
        EXPECT_TRUE(catalog->IsShowing());
        EXPECT_TRUE(Active("CatalogSymbolsPage"));
        EXPECT_EQ(catalog->cells().front()->CellBackground->color(),
                  catalog->cells().front()->SelectedSymbolColor);
        // The category shown already, or no category at all: nothing.
        catalog->ChangeItemsType(catalog->SelectedItemType());
        catalog->OnCategorySelected(4);
        catalog->OnCategorySelected(-1);
        Settle();
        EXPECT_EQ(listener.choices.size(), 1u);
        catalog->Hide();
        Settle();
    }
}

TEST_F(SymbolsCatalogTest, BackReturnsToTheCategoriesWithTheHighlightOnTheCategoryShown) {
    Open(Item("heater", "catalog_heater_convector"));
    Settle();
    ASSERT_TRUE(Active("CatalogSymbolsPage"));
    catalog->SelectedCategoryBackground->SetAnchoredPosition({0.0f, 0.0f});
    Press("CatalogBackButton");
    EXPECT_TRUE(Active("CatalogCategoriesPage"));
    EXPECT_FALSE(Active("CatalogSymbolsPage"));
    EXPECT_FLOAT_EQ(Find("CatalogCategoriesPage")
                        ->GetComponent<platform::RectTransform>()
                        ->anchoredPosition()
                        .y,
                    SymbolsCatalog::kCategoriesPageY);
    Settle();
    auto& heater =
        *catalog->ListCategoryCells[3]->gameObject().GetComponent<platform::RectTransform>();
    EXPECT_FLOAT_EQ(AnchoredX(*catalog->SelectedCategoryBackground),
                    std::round(AnchoredX(heater) + 6.0f));
    EXPECT_THAT(listener.choices, IsEmpty());
}

TEST_F(SymbolsCatalogTest, DeleteReportsAnEmptySubtypeAndCloses) {
    Open(Item("outlet", "catalog_outlet_data", true));
    Settle();
    Press("CatalogDeleteButton");
    Press("CatalogDeleteButton");
    ASSERT_EQ(listener.choices.size(), 1u);
    EXPECT_EQ(listener.choices[0].Subtype, "");
    EXPECT_EQ(listener.choices[0].SymbolType, "");
    EXPECT_TRUE(listener.choices[0].ShouldDeleteObject());
    EXPECT_FALSE(catalog->IsShowing());
    Settle();
    EXPECT_FALSE(Active("CatalogCanvas"));
}

TEST_F(SymbolsCatalogTest, LettingGoOfADragClosesFromTheThresholdAndElseSpringsBack) {
    struct Case {
        const char* page;
        std::optional<std::string> subtype;
        float down;
        bool closes;
    };
    const Case cases[] = {
        {"CatalogSymbolsPage", "catalog_window_fixed", 74.0f, false},
        {"CatalogSymbolsPage", "catalog_window_fixed", 75.0f, true},
        {"CatalogCategoriesPage", std::nullopt, 74.0f, false},
        {"CatalogCategoriesPage", std::nullopt, 120.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.down));
        Open(Item("window", c.subtype));
        Settle();
        const float home = PageY(c.page);
        DragDown(c.page, c.down);
        EXPECT_EQ(catalog->IsShowing(), !c.closes);
        Settle();
        EXPECT_EQ(Active("CatalogCanvas"), !c.closes);
        if (!c.closes) {
            EXPECT_FLOAT_EQ(PageY(c.page), home);
        }
        catalog->Hide();
        Settle();
    }
    EXPECT_THAT(listener.choices, IsEmpty());
}

TEST_F(SymbolsCatalogTest, OpeningAgainWhileItClosesKeepsTheSheetOpenAndInPlace) {
    Open(Item("window", "catalog_window_fixed"));
    Settle();
    const float home = PageY("CatalogSymbolsPage");
    catalog->Hide();
    Frames(5);
    Open(Item("window", "catalog_window_fixed"));
    Settle();
    EXPECT_TRUE(catalog->IsShowing());
    EXPECT_TRUE(Active("CatalogCanvas"));
    EXPECT_FLOAT_EQ(PageY("CatalogSymbolsPage"), home);
    EXPECT_FLOAT_EQ(catalog->CatalogCanvas->alpha(), 1.0f);
}

// Taps and drags that reach the sheet while it fades in or slides away, or while a category
// change waits, must neither report twice nor leave the sheet half open.
TEST_F(SymbolsCatalogTest, InputDuringItsAnimationsReportsNothingStrayAndLeavesNoHalfState) {
    Open(Item("window", "catalog_window_casement"));
    Frame();
    // Fading in: the sheet is open and answers.
    Press("CatalogBackButton");
    Press("CatalogCategory_Heater");
    Press("CatalogCategory_Outlet");  // ignored while the heaters are laid out
    catalog->Hide();                  // closed before the heaters' first symbol was reported
    Press("CatalogDeleteButton");
    Press("CatalogBackButton");
    DragDown("CatalogSymbolsPage", 200.0f);
    catalog->OnEndDragPanel(500.0f);
    Settle();
    EXPECT_THAT(listener.choices, IsEmpty());
    EXPECT_FALSE(Active("CatalogCanvas"));
    EXPECT_FALSE(catalog->isNavigatingNow());

    // The next opening starts clean.
    Open(Item("window", std::nullopt));
    Settle();
    Press("CatalogCategory_Outlet");
    Settle();
    ASSERT_EQ(listener.choices.size(), 1u);
    EXPECT_EQ(listener.choices[0].SymbolType, "outlet");
    EXPECT_THAT(bridge.errors, IsEmpty());
}

TEST_F(SymbolsCatalogTest, ADragWhileThePageSlidesInEndsWithThePageInPlace) {
    Open(Item("window", "catalog_window_fixed"));
    Settle();
    const float home = PageY("CatalogSymbolsPage");
    catalog->Hide();
    Settle();
    Open(Item("window", "catalog_window_fixed"));
    Frames(3);
    DragDown("CatalogSymbolsPage", 30.0f);
    EXPECT_TRUE(catalog->IsShowing());
    Settle();
    EXPECT_FLOAT_EQ(PageY("CatalogSymbolsPage"), home);
    EXPECT_THAT(listener.choices, IsEmpty());
}

TEST_F(SymbolsCatalogTest, ACatalogueTheRegionLeavesEmptySaysSoAndNeverStrandsTheUser) {
    // Outlets of the US only, with metric units.
    catalog->OutletsCatalog = {
        ItemType::Outlet, true, {{"catalog_outlet_type_b", "SymbolOutletTypeB", true, false}}};
    WallItem& wallItem = Item("window", std::nullopt);
    Open(wallItem);
    Settle();
    Press("CatalogCategory_Outlet");
    Settle();
    EXPECT_THAT(listener.choices, IsEmpty()) << "there is no first symbol to report";
    EXPECT_FALSE(wallItem.Subtype.has_value());
    EXPECT_TRUE(Active("CatalogSymbolsPage"));
    EXPECT_TRUE(Active("CatalogNoSymbolsMessage"));
    EXPECT_THAT(catalog->cells(), IsEmpty());
    EXPECT_EQ(catalog->ItemsScroll->panelCount(), 0);
    catalog->OnItemSelected(0);
    EXPECT_THAT(listener.choices, IsEmpty());

    // Back to the categories and on to one that offers symbols.
    Press("CatalogBackButton");
    Settle();
    Press("CatalogCategory_Heater");
    Settle();
    EXPECT_FALSE(Active("CatalogNoSymbolsMessage"));
    ASSERT_EQ(listener.choices.size(), 1u);
    EXPECT_EQ(listener.choices[0].SymbolType, "heater");
    // An item opened on the empty category shows the categories, and delete still works.
    catalog->Hide();
    Settle();
    Open(Item("outlet", "catalog_outlet_type_b"));
    Settle();
    EXPECT_TRUE(Active("CatalogCategoriesPage"));
    Press("CatalogDeleteButton");
    ASSERT_EQ(listener.choices.size(), 2u);
    EXPECT_TRUE(listener.choices[1].ShouldDeleteObject());
}

TEST_F(SymbolsCatalogTest, ClosingASheetWithNeitherPageShownLeavesNoControlBehind) {
    Open(Item("window", std::nullopt));
    Settle();
    Find("CatalogCategoriesPage")->SetActive(false);
    catalog->Hide();
    EXPECT_FALSE(Active("CatalogCanvas"));
    EXPECT_EQ(Press("CatalogDeleteButton"), platform::Button::PressResult::Inactive);
}

TEST_F(SymbolsCatalogTest, TheSheetWithoutAWallItemStaysClosed) {
    catalog->Show(&listener, nullptr, nullptr);
    Settle();
    EXPECT_FALSE(catalog->IsShowing());
    EXPECT_FALSE(Active("CatalogCanvas"));
    EXPECT_THAT(bridge.errors, ElementsAre(::testing::HasSubstr("without a wall item")));
}

// A catalogue torn down while a rebuild waits: the wait is dropped with it.
TEST_F(SymbolsCatalogTest, DestroyingTheSheetWhileItOpensLeavesNothingRunning) {
    Open(Item("window", "catalog_window_fixed"));
    Frame();
    catalog->gameObject().Destroy();
    Settle();
    EXPECT_THAT(listener.choices, IsEmpty());
    EXPECT_THAT(bridge.errors, IsEmpty());
}

}  // namespace
}  // namespace orrin
