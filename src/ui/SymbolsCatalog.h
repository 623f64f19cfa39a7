#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/TandorComponent.h"
#include "bridge/CatalogItems.h"
#include "bridge/ItemType.h"
#include "platform/runtime/Task.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollSnapList.h"

namespace orrin {

class DetectedObjectActor;
class DraggablePanel;
class ICatalogListener;
class SymbolCategoryCell;
class SymbolCell;
class WallItem;

// The bottom sheet in which the user chooses what a wall item exactly is: a page of four
// categories and, per category, a snapping list of symbols. Each choice goes to the listener
// that opened it; the sheet itself tells the host nothing.
class SymbolsCatalog : public TandorComponent {
    ORRIN_COMPONENT_TYPE(SymbolsCatalog)

public:
    static constexpr std::string_view NO_SYMBOLS_KEY = "ar_catalog_no_symbols";
    static constexpr int kCategoryCount = 4;
    // Where a closing page slides to, in screen pixels, and how long it takes.
    static constexpr float kHiddenPageY = -256.0f;
    static constexpr float kHideDuration = 0.35f;
    static constexpr float kShowDuration = 0.3f;
    static constexpr float kDeleteButtonDelay = 0.15f;
    // The category page's anchored height on the sheet.
    static constexpr float kCategoriesPageY = 40.0f;
    // The highlight sits this many pixels right of the cell it marks.
    static constexpr float kSelectorOffsetX = 6.0f;
    // The pages settle for a couple of frames before the list is moved.
    static constexpr double kSettleSeconds = 0.032;

    // Set in the scene.
    platform::Ref<platform::CanvasGroup> CatalogCanvas;
    platform::Ref<platform::SceneObject> CategoriesContainer;
    platform::Ref<platform::SceneObject> SymbolsContainer;
    platform::Ref<DraggablePanel> CategoriesDraggablePanel;
    platform::Ref<DraggablePanel> SymbolsDraggablePanel;
    platform::Ref<platform::TweenAnimation> ShowCategoriesAnimation;
    platform::Ref<platform::TweenAnimation> ShowSymbolsAnimation;
    std::vector<platform::Ref<SymbolCategoryCell>> ListCategoryCells;
    platform::Ref<platform::RectTransform> SelectedCategoryBackground;
    platform::Ref<platform::ScrollSnapList> ItemsScroll;
    platform::Ref<platform::Image> ItemsHeaderCategoryIcon;
    platform::Ref<platform::RectTransform> Content;
    platform::Ref<platform::Image> SelectedItemCheckmark;
    // Shown on the symbol page in place of the list when a category offers no symbol here.
    platform::Ref<platform::SceneObject> NoSymbolsMessage;
    std::string SymbolCellTemplate;
    std::array<std::string, kCategoryCount> CategoryIcons;
    // Its transform pops in when the sheet opens.
    platform::Ref<platform::SceneObject> DeleteButton;
    float DragThresholdToCloseCatalog = 75.0f;
    CatalogItems WindowsCatalog{ItemType::Window, false, {}};
    CatalogItems DoorsCatalog{ItemType::Door, false, {}};
    CatalogItems OutletsCatalog{ItemType::Outlet, false, {}};
    CatalogItems HeatersCatalog{ItemType::Heater, false, {}};

    // Opens the sheet for `wallItem` (shared with the listener, which outlives the sheet);
    // `wallActor` may be absent.
    void Show(ICatalogListener* listener, WallItem* wallItem, DetectedObjectActor* wallActor);
    void Hide();
    bool IsShowing() const { return isShowing_; }
    // The category's symbols (a double door's are the doors').
    const CatalogItems& CatalogOf(ItemType type) const;

    ItemType SelectedItemType() const { return selectedItemType; }
    int selectedCategory() const { return selectedCategoryIndex; }
    const std::optional<std::string>& selectedSubtypeNow() const { return selectedSubtype; }
    const std::vector<platform::Ref<SymbolCell>>& cells() const { return listCells; }
    bool isNavigatingNow() const { return isNavigating; }

    // The category controls.
    void OnDoorsClick() { ChangeItemsType(ItemType::Door); }
    void OnWindowsClick() { ChangeItemsType(ItemType::Window); }
    void OnOutletsClick() { ChangeItemsType(ItemType::Outlet); }
    void OnHeatersClick() { ChangeItemsType(ItemType::Heater); }
    // A category cell: opens that category's symbol page.
    void OnCategorySelected(int newIndex);
    // The symbol page's back button.
    void OnBackFromSymbolsClick();
    // Confirms the symbol at `index` of the offered list and closes the sheet.
    void OnItemSelected(int index);
    // The delete button: the listener removes the item.
    void OnDeleteClick();
    void OnItemsScrollBegin();
    void OnItemsScrollEnd() {}
    void ScrollToItem(int index, bool alsoSelectItem);
    void ConfirmItemSelection(const CatalogItem& item, bool shouldHideCatalog);
    void ChangeItemsType(ItemType itemType);
    void AnimateCategorySelector(int index);
    // Both pages' end of drag: far enough down closes the sheet, else the page springs back.
    void OnEndDragPanel(float difference);

protected:
    void Awake() override;

private:
    void WireDraggablePanels();
    platform::Task ShowAsync(std::uint64_t generation, int categoryIndex);
    platform::Task ChangeItemsTypeAsync(std::uint64_t generation);
    platform::Task BackFromSymbolsAsync(std::uint64_t generation);
    platform::Task UpdateUi(std::uint64_t generation);
    // Whether a later rebuild or a closing has overtaken the one started as `generation`.
    bool IsStale(std::uint64_t generation) const {
        return generation != uiGeneration || !isShowing_;
    }
    void AddSymbolCell(const CatalogItem& item, int position);
    void ShowPage(bool symbols);
    void ShowCheckmark();

    bool isShowing_ = false;
    ItemType selectedItemType = ItemType::Door;
    const CatalogItems* listCatalogItems = &DoorsCatalog;
    // The offered list of the category shown, read once per rebuild so a change of units
    // meanwhile cannot make the cells and their positions disagree.
    std::vector<CatalogItem> offeredItems;
    int selectedCategoryIndex = 0;
    ICatalogListener* catalogListener = nullptr;
    WallItem* wallItem = nullptr;
    platform::Ref<DetectedObjectActor> currentWallActor;
    std::optional<std::string> selectedSubtype;
    std::vector<platform::Ref<SymbolCell>> listCells;
    platform::Tween hideTween;
    platform::Tween canvasTween;
    platform::Tween deleteTween;
    platform::Tween selectorTween;
    platform::Tween checkmarkTween;
    bool isNavigating = false;
    // Counts the sheet's openings, rebuilds and closings; an asynchronous step that finds it
    // changed after a wait stops there.
    std::uint64_t uiGeneration = 0;
};

}  // namespace orrin
