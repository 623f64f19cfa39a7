#include "scenes/SymbolsCatalogLayout.h"

#include <string>

#include "assets/CatalogDoorsJson.h"
#include "assets/CatalogHeatersJson.h"
#include "assets/CatalogOutletsJson.h"
#include "assets/CatalogWindowsJson.h"
#include "bridge/CatalogItems.h"
#include "platform/math/Vec2.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollSnapList.h"
#include "platform/ui/Text.h"
#include "scenes/SceneBasics.h"
#include "ui/DraggablePanel.h"
#include "ui/SymbolCategoryCell.h"
#include "ui/SymbolCell.h"
#include "ui/SymbolsCatalog.h"
#include "ui/TranslatableComponent.h"

namespace orrin {

using platform::Scene;
using platform::SceneObject;

namespace {

SceneObject& UiObject(Scene& scene, const char* name, SceneObject& parent) {
    return SceneBasics::AddUiObject(scene, name, parent);
}

platform::RectTransform& Place(SceneObject& object, platform::Vec2 anchor, platform::Vec2 size,
                               platform::Vec2 position = {0.0f, 0.0f}) {
    return SceneBasics::Place(object, anchor, size, position);
}

template <class T, class F>
void OnClick(platform::Button& button, T& target, F action) {
    button.onClick.AddListener([ref = platform::Ref<T>(&target), action] {
        if (ref) {
            action(*ref);
        }
    });
}

platform::Text& Label(Scene& scene, const char* name, SceneObject& parent, const char* key,
                      float fontSize) {
    SceneObject& object = UiObject(scene, name, parent);
    auto* rect = object.GetComponent<platform::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    auto& text = object.AddComponent<platform::Text>();
    text.SetAlignment(platform::TextAlignment::Center);
    text.SetFontSize(fontSize);
    text.SetText(key);
    auto& translatable = object.AddComponent<TranslatableComponent>();
    translatable.StringRes = key;
    translatable.label = &text;
    return text;
}

// How far below its place a page starts when it slides in.
constexpr float kPageTravel = 400.0f;

// A page slides up from below the sheet to its place whenever it is shown.
platform::TweenAnimation& SlideIn(SceneObject& page, platform::Vec2 home) {
    auto& animation = page.AddComponent<platform::TweenAnimation>();
    platform::TweenAnimation::Settings settings;
    settings.kind = platform::TweenAnimation::Kind::AnchoredPosition;
    settings.target = page.GetComponent<platform::RectTransform>();
    settings.from = platform::TweenValue::Of(platform::Vec2{home.x, home.y - kPageTravel});
    settings.to = platform::TweenValue::Of(home);
    settings.duration = 0.35f;
    settings.ease = platform::Ease::OutCubic;
    settings.autoPlay = false;
    animation.Configure(settings);
    return animation;
}

constexpr float kSheetHeight = 560.0f;
constexpr float kCellSize = 200.0f;
constexpr float kCategoryCellWidth = 220.0f;
constexpr float kSymbolCellWidth = 240.0f;
constexpr float kSymbolCellSpacing = 16.0f;

struct CategoryControl {
    const char* name;
    const char* labelName;
    const char* labelKey;
    const char* sprite;
};
constexpr CategoryControl kCategories[SymbolsCatalog::kCategoryCount] = {
    {"CatalogCategory_Door", "CatalogCategoryLabel_Door", "ar_catalog_category_doors",
     "CatalogDoor"},
    {"CatalogCategory_Window", "CatalogCategoryLabel_Window", "ar_catalog_category_windows",
     "CatalogWindow"},
    {"CatalogCategory_Outlet", "CatalogCategoryLabel_Outlet", "ar_catalog_category_outlets",
     "CatalogOutlet"},
    {"CatalogCategory_Heater", "CatalogCategoryLabel_Heater", "ar_catalog_category_heaters",
     "CatalogHeater"},
};

}  // namespace

void SymbolsCatalogLayout::RegisterTemplates(platform::Player& player) {
    player.RegisterTemplate(std::string(kSymbolCellTemplate), &BuildSymbolCell);
}

// A cell of the symbol list: the picture over its name, on a background that marks the chosen
// symbol. The catalogue renames each copy after its symbol.
SceneObject& SymbolsCatalogLayout::BuildSymbolCell(Scene& scene, platform::Transform* parent) {
    SceneObject& root = scene.CreateObject(std::string(kSymbolCellTemplate), parent);
    auto& rect = root.AddComponent<platform::RectTransform>();
    rect.SetSizeDelta({kSymbolCellWidth, kCellSize + 60.0f});
    auto& background = root.AddComponent<platform::Image>();
    background.SetColor(platform::Color::clear());
    auto& cell = root.AddComponent<SymbolCell>();
    cell.CellBackground = &background;
    cell.CellButton = &root.AddComponent<platform::Button>();

    SceneObject& picture = scene.CreateObject("SymbolImage", &root.transform());
    picture.AddComponent<platform::RectTransform>();
    Place(picture, {0.5f, 0.6f}, {kCellSize - 40.0f, kCellSize - 40.0f});
    cell.SymbolImage = &picture.AddComponent<platform::Image>();
    SceneObject& name = scene.CreateObject("SymbolName", &root.transform());
    name.AddComponent<platform::RectTransform>();
    Place(name, {0.5f, 0.1f}, {kSymbolCellWidth, 48.0f});
    auto& text = name.AddComponent<platform::Text>();
    text.SetAlignment(platform::TextAlignment::Center);
    text.SetFontSize(28.0f);
    text.SetColor(platform::Color::white());
    cell.SymbolName = &text;
    return root;
}

SymbolsCatalog& SymbolsCatalogLayout::Build(Scene& scene, SceneObject& canvas) {
    // The controller stays active; the sheet under it is what opens and closes.
    SceneObject& root = UiObject(scene, "SymbolsCatalog", canvas);
    auto* rootRect = root.GetComponent<platform::RectTransform>();
    rootRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rootRect->SetSizeDelta({0.0f, 0.0f});
    auto& catalog = root.AddComponent<SymbolsCatalog>();
    catalog.SymbolCellTemplate = std::string(kSymbolCellTemplate);
    catalog.CategoryIcons = {"CatalogDoor", "CatalogWindow", "CatalogOutlet", "CatalogHeater"};
    LoadCatalogues(scene.player(), catalog);

    SceneObject& sheet = UiObject(scene, "CatalogCanvas", root);
    auto* sheetRect = sheet.GetComponent<platform::RectTransform>();
    sheetRect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    sheetRect->SetPivot({0.5f, 0.0f});
    sheetRect->SetSizeDelta({0.0f, kSheetHeight});
    catalog.CatalogCanvas = &sheet.AddComponent<platform::CanvasGroup>();

    BuildCategoriesPage(scene, catalog, sheet);
    BuildSymbolsPage(scene, catalog, sheet);

    // Above both pages, in the sheet's top-right corner.
    SceneObject& deleteObject = UiObject(scene, "CatalogDeleteButton", sheet);
    Place(deleteObject, {0.9f, 1.0f}, {100.0f, 100.0f});
    deleteObject.AddComponent<platform::Image>().SetSprite("CatalogDelete");
    OnClick(deleteObject.AddComponent<platform::Button>(), catalog,
            [](SymbolsCatalog& c) { c.OnDeleteClick(); });
    catalog.DeleteButton = &deleteObject;

    sheet.SetActive(false);
    return catalog;
}

// Four category cells in a row, the highlight sliding behind them; the page itself is the
// handle that drags the sheet down.
void SymbolsCatalogLayout::BuildCategoriesPage(Scene& scene, SymbolsCatalog& catalog,
                                               SceneObject& sheet) {
    SceneObject& page = UiObject(scene, "CatalogCategoriesPage", sheet);
    const platform::Vec2 home{0.0f, SymbolsCatalog::kCategoriesPageY};
    auto& rect = Place(page, {0.5f, 0.5f}, {4.0f * kCategoryCellWidth, kSheetHeight - 80.0f});
    rect.SetAnchoredPosition(home);
    page.AddComponent<platform::Image>().SetColor({0.12f, 0.12f, 0.14f, 0.92f});
    catalog.CategoriesContainer = &page;
    catalog.CategoriesDraggablePanel = &page.AddComponent<DraggablePanel>();
    catalog.ShowCategoriesAnimation = &SlideIn(page, home);

    SceneObject& highlight = UiObject(scene, "CatalogSelectedCategory", page);
    Place(highlight, {0.0f, 0.5f}, {kCategoryCellWidth - 12.0f, kCellSize + 40.0f},
          {kCategoryCellWidth / 2.0f - 6.0f + SymbolsCatalog::kSelectorOffsetX, 0.0f});
    highlight.AddComponent<platform::Image>().SetColor({0.2f, 0.55f, 0.95f, 0.35f});
    catalog.SelectedCategoryBackground = highlight.GetComponent<platform::RectTransform>();

    using Action = void (SymbolsCatalog::*)(int);
    for (int i = 0; i < SymbolsCatalog::kCategoryCount; ++i) {
        const CategoryControl& control = kCategories[i];
        SceneObject& cellObject = UiObject(scene, control.name, page);
        Place(cellObject, {0.0f, 0.5f}, {kCategoryCellWidth - 12.0f, kCellSize + 40.0f},
              {kCategoryCellWidth * (static_cast<float>(i) + 0.5f) - 6.0f, 0.0f});
        auto& icon = cellObject.AddComponent<platform::Image>();
        icon.SetSprite(control.sprite);
        auto& cell = cellObject.AddComponent<SymbolCategoryCell>();
        cell.CellBackground = &icon;
        cell.Label = &Label(scene, control.labelName, cellObject, control.labelKey, 30.0f);
        const Action select = &SymbolsCatalog::OnCategorySelected;
        OnClick(cellObject.AddComponent<platform::Button>(), catalog,
                [select, i](SymbolsCatalog& c) { (c.*select)(i); });
        catalog.ListCategoryCells.emplace_back(&cell);
    }
}

// The header with the back button and the category's icon, the snapping symbol list with the
// check mark over the chosen symbol, and the notice for a category with nothing to offer.
void SymbolsCatalogLayout::BuildSymbolsPage(Scene& scene, SymbolsCatalog& catalog,
                                            SceneObject& sheet) {
    SceneObject& page = UiObject(scene, "CatalogSymbolsPage", sheet);
    const platform::Vec2 home{0.0f, 0.0f};
    Place(page, {0.5f, 0.5f}, {4.0f * kCategoryCellWidth, kSheetHeight});
    page.AddComponent<platform::Image>().SetColor({0.12f, 0.12f, 0.14f, 0.92f});
    catalog.SymbolsContainer = &page;
    catalog.SymbolsDraggablePanel = &page.AddComponent<DraggablePanel>();
    catalog.ShowSymbolsAnimation = &SlideIn(page, home);

    SceneObject& back = UiObject(scene, "CatalogBackButton", page);
    Place(back, {0.08f, 0.88f}, {90.0f, 90.0f});
    back.AddComponent<platform::Image>().SetSprite("CatalogBack");
    OnClick(back.AddComponent<platform::Button>(), catalog,
            [](SymbolsCatalog& c) { c.OnBackFromSymbolsClick(); });
    SceneObject& header = UiObject(scene, "CatalogHeaderIcon", page);
    Place(header, {0.5f, 0.88f}, {90.0f, 90.0f});
    catalog.ItemsHeaderCategoryIcon = &header.AddComponent<platform::Image>();

    SceneObject& list = UiObject(scene, "CatalogSymbolsList", page);
    Place(list, {0.5f, 0.4f}, {kSymbolCellWidth, kCellSize + 60.0f});
    auto& scroll = list.AddComponent<platform::ScrollSnapList>();
    scroll.SetLayout(kSymbolCellWidth, kSymbolCellSpacing);
    scroll.SetSnapEase(platform::Ease::OutCubic);
    const platform::Ref<SymbolsCatalog> ref(&catalog);
    scroll.onBeginScroll.AddListener([ref] {
        if (ref) {
            ref->OnItemsScrollBegin();
        }
    });
    scroll.onEndScroll.AddListener([ref] {
        if (ref) {
            ref->OnItemsScrollEnd();
        }
    });
    catalog.ItemsScroll = &scroll;
    catalog.Content = &scroll.content();

    // Over the middle panel, where the list brings the chosen symbol to rest.
    SceneObject& checkmark = UiObject(scene, "CatalogCheckmark", page);
    Place(checkmark, {0.5f, 0.62f}, {56.0f, 56.0f}, {kSymbolCellWidth / 2.0f - 28.0f, 0.0f});
    auto& checkmarkImage = checkmark.AddComponent<platform::Image>();
    checkmarkImage.SetSprite("CatalogCheckmark");
    checkmarkImage.SetAlpha(0.0f);
    catalog.SelectedItemCheckmark = &checkmarkImage;

    SceneObject& empty = UiObject(scene, "CatalogNoSymbolsMessage", page);
    Place(empty, {0.5f, 0.4f}, {4.0f * kCategoryCellWidth - 80.0f, 120.0f});
    Label(scene, "CatalogNoSymbolsText", empty, SymbolsCatalog::NO_SYMBOLS_KEY.data(), 34.0f)
        .SetColor(platform::Color::white());
    catalog.NoSymbolsMessage = &empty;
    empty.SetActive(false);
    page.SetActive(false);
}

// The shipped catalogues are ours and tested; one that does not read costs an error line and
// leaves its category empty, which the sheet shows as such.
void SymbolsCatalogLayout::LoadCatalogues(platform::Player& player, SymbolsCatalog& catalog) {
    struct Source {
        std::string_view text;
        CatalogItems& target;
        const char* name;
    };
    const Source sources[] = {
        {assets::CatalogDoorsJson(), catalog.DoorsCatalog, "doors"},
        {assets::CatalogWindowsJson(), catalog.WindowsCatalog, "windows"},
        {assets::CatalogOutletsJson(), catalog.OutletsCatalog, "outlets"},
        {assets::CatalogHeatersJson(), catalog.HeatersCatalog, "heaters"},
    };
    for (const Source& source : sources) {
        std::string error;
        if (auto parsed = CatalogItems::Parse(source.text, error)) {
            source.target = std::move(*parsed);
        } else {
            player.LogError(std::string("The catalogue asset \"") + source.name +
                            "\" does not read: " + error);
        }
    }
}

}  // namespace orrin
