#include "ui/SymbolsCatalog.h"

#include <algorithm>
#include <cmath>

#include "actors/DetectedObjectActor.h"
#include "bridge/AnimationUtils.h"
#include "bridge/ICatalogListener.h"
#include "bridge/VibrationHelper.h"
#include "bridge/WallItem.h"
#include "bridge/WallItemCatalogSelection.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "ui/DraggablePanel.h"
#include "ui/SymbolCategoryCell.h"
#include "ui/SymbolCell.h"

namespace orrin {

namespace {

int CategoryIndexOf(ItemType type) {
    switch (type) {
        case ItemType::Window:
            return 1;
        case ItemType::Outlet:
            return 2;
        case ItemType::Heater:
            return 3;
        case ItemType::Door:
        case ItemType::DoubleDoor:
            break;
    }
    return 0;
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void SymbolsCatalog::Awake() {
    TandorComponent::Awake();
    WireDraggablePanels();
}

// Also on each opening: a panel set after the catalogue woke still reports its drags here.
void SymbolsCatalog::WireDraggablePanels() {
    const platform::Ref<SymbolsCatalog> self(this);
    for (const auto& panel : {CategoriesDraggablePanel, SymbolsDraggablePanel}) {
        if (panel) {
            panel->EndDragCallback = [self](float difference) {
                if (self) {
                    self->OnEndDragPanel(difference);
                }
            };
        }
    }
}

const CatalogItems& SymbolsCatalog::CatalogOf(ItemType type) const {
    switch (type) {
        case ItemType::Window:
            return WindowsCatalog;
        case ItemType::Outlet:
            return OutletsCatalog;
        case ItemType::Heater:
            return HeatersCatalog;
        case ItemType::Door:
        case ItemType::DoubleDoor:
            break;
    }
    return DoorsCatalog;
}

void SymbolsCatalog::Show(ICatalogListener* listener, WallItem* item, DetectedObjectActor* actor) {
    if (item == nullptr) {
        player().LogError("SymbolsCatalog: opened without a wall item; it stays closed");
        return;
    }
    wallItem = item;
    currentWallActor = actor;
    catalogListener = listener;
    selectedSubtype = item->Subtype;
    WireDraggablePanels();
    Log("My wall item is " + std::string(WallItem::GetTypeStringFromEnum(item->Type)) + " - " +
        item->Subtype.value_or(""));

    selectedItemType = (item->Type == ItemType::Window || item->Type == ItemType::Outlet ||
                        item->Type == ItemType::Heater)
                           ? item->Type
                           : ItemType::Door;
    const int categoryIndex = CategoryIndexOf(selectedItemType);

    if (CatalogCanvas) {
        canvasTween.Kill();
        canvasTween = platform::Tweens::Fade(*CatalogCanvas, 1.0f, kShowDuration).From(0.0f);
    }
    if (DeleteButton) {
        deleteTween.Kill();
        deleteTween = platform::Tweens::Scale(DeleteButton->transform(), 1.0f, kShowDuration)
                          .From(platform::Vec3{0.0f, 0.0f, 0.0f})
                          .SetDelay(kDeleteButtonDelay)
                          .SetEase(platform::Ease::OutCubic);
    }

    if (CatalogCanvas) {
        CatalogCanvas->gameObject().SetActive(true);
    }
    isShowing_ = true;
    // Stopped where it is: its deactivation must not close the sheet just opened.
    hideTween.Kill();
    StartCoroutine(ShowAsync(++uiGeneration, categoryIndex));
}

platform::Task SymbolsCatalog::ShowAsync(std::uint64_t generation, int categoryIndex) {
    co_await UpdateUi(generation);
    if (IsStale(generation)) {
        co_return;
    }
    AnimateCategorySelector(categoryIndex);
    if (currentWallActor) {
        currentWallActor->OnSelectionProcessStarted();
    }
}

platform::Task SymbolsCatalog::UpdateUi(std::uint64_t generation) {
    isNavigating = true;
    selectedCategoryIndex = CategoryIndexOf(selectedItemType);
    listCatalogItems = &CatalogOf(selectedItemType);
    offeredItems = listCatalogItems->GetListCatalogItems();
    const auto offers = [this](const std::string& type) {
        return std::any_of(offeredItems.begin(), offeredItems.end(),
                           [&type](const CatalogItem& item) { return item.Type == type; });
    };
    if (selectedSubtype && !offers(*selectedSubtype)) {
        selectedSubtype.reset();
    }

    if (ItemsScroll) {
        while (ItemsScroll->panelCount() > 0) {
            ItemsScroll->RemovePanel(ItemsScroll->panelCount() - 1);
        }
    }
    listCells.clear();
    Log("Selection is " + selectedSubtype.value_or("") + " of type " +
        std::string(WallItem::GetTypeStringFromEnum(selectedItemType)) + " with index " +
        std::to_string(selectedCategoryIndex));

    for (int i = 0; i < static_cast<int>(offeredItems.size()); ++i) {
        AddSymbolCell(offeredItems[static_cast<size_t>(i)], i);
    }
    // A category that offers nothing here says so rather than showing an empty strip.
    if (NoSymbolsMessage) {
        NoSymbolsMessage->SetActive(offeredItems.empty());
    }
    if (ItemsHeaderCategoryIcon) {
        ItemsHeaderCategoryIcon->SetSprite(
            CategoryIcons[static_cast<size_t>(selectedCategoryIndex)]);
    }
    // The scroll list lays its panels out as they are added: the content needs no further pass.

    if (!selectedSubtype) {
        ShowPage(false);
        isNavigating = false;
        co_return;
    }
    ShowPage(true);
    co_await platform::Wait(kSettleSeconds);
    if (IsStale(generation)) {
        co_return;
    }
    for (int i = 0; i < static_cast<int>(offeredItems.size()); ++i) {
        if (offeredItems[static_cast<size_t>(i)].Type == *selectedSubtype && ItemsScroll) {
            ItemsScroll->GoToPanel(i, true);
            break;
        }
    }
    ShowCheckmark();
    isNavigating = false;
}

void SymbolsCatalog::ShowCheckmark() {
    if (!SelectedItemCheckmark) {
        return;
    }
    checkmarkTween.Kill();
    if (wallItem != nullptr && wallItem->HasBeenConfirmed()) {
        checkmarkTween = AnimationUtils::FadeIn(*SelectedItemCheckmark);
    } else {
        SelectedItemCheckmark->SetAlpha(0.0f);
    }
}

void SymbolsCatalog::ShowPage(bool symbols) {
    if (CategoriesContainer) {
        CategoriesContainer->SetActive(!symbols);
    }
    if (SymbolsContainer) {
        SymbolsContainer->SetActive(symbols);
    }
    const platform::Ref<platform::TweenAnimation>& animation =
        symbols ? ShowSymbolsAnimation : ShowCategoriesAnimation;
    if (animation) {
        animation->Restart();
    }
}

void SymbolsCatalog::AddSymbolCell(const CatalogItem& item, int position) {
    if (!ItemsScroll) {
        return;
    }
    platform::SceneObject* copy = InstantiateUiObject(SymbolCellTemplate, ItemsScroll->content());
    if (copy == nullptr) {
        return;
    }
    // Each cell answers to its symbol's name, so a host presses the one it means.
    copy->SetName("Symbol_" + item.Type);
    ItemsScroll->AddPanel(*copy);
    copy->SetActive(true);
    auto* cell = copy->GetComponent<SymbolCell>();
    if (cell == nullptr) {
        player().LogError("SymbolsCatalog: the symbol-cell template \"" + SymbolCellTemplate +
                          "\" has no SymbolCell");
        return;
    }
    cell->SetItem(item);
    cell->SetSelected(selectedSubtype && item.Type == *selectedSubtype);
    if (cell->CellButton) {
        const platform::Ref<SymbolsCatalog> self(this);
        cell->CellButton->onClick.AddListener([self, type = item.Type, position] {
            if (self) {
                self->Log("Scrolling to " + type);
                self->ScrollToItem(position, true);
            }
        });
    }
    listCells.emplace_back(cell);
}

void SymbolsCatalog::ConfirmItemSelection(const CatalogItem& item, bool shouldHideCatalog) {
    selectedSubtype = item.Type;
    WallItemCatalogSelection selection;
    selection.SymbolType = std::string(WallItem::GetTypeStringFromEnum(listCatalogItems->Type));
    selection.Subtype = item.Type;
    if (catalogListener != nullptr) {
        catalogListener->OnWallItemCatalogSelection(selection);
    }
    for (const auto& cell : listCells) {
        if (cell) {
            cell->SetSelected(cell->Item.Type == *selectedSubtype);
        }
    }
    Log(std::string("Should hide catalog: ") + BoolText(shouldHideCatalog));
    if (shouldHideCatalog) {
        // Hide forgets nothing the actor needs; it is kept here for the confirmed colour.
        const platform::Ref<DetectedObjectActor> actor = currentWallActor;
        Hide();
        if (actor) {
            actor->OnSelectionProcessFinished(true);
        }
    }
}

void SymbolsCatalog::ChangeItemsType(ItemType itemType) {
    Log("New category from click is " + std::string(WallItem::GetTypeStringFromEnum(itemType)));
    if (!isShowing_ || itemType == selectedItemType) {
        return;
    }
    selectedItemType = itemType;
    StartCoroutine(ChangeItemsTypeAsync(++uiGeneration));
}

platform::Task SymbolsCatalog::ChangeItemsTypeAsync(std::uint64_t generation) {
    co_await UpdateUi(generation);
    if (IsStale(generation)) {
        co_return;
    }
    // A category the regional filter leaves empty has no first symbol: the item keeps the
    // subtype it has, and the page says there is nothing to choose here.
    if (offeredItems.empty()) {
        co_return;
    }
    const CatalogItem first = offeredItems.front();
    ConfirmItemSelection(first, false);
}

void SymbolsCatalog::OnCategorySelected(int newIndex) {
    if (!isShowing_ || isNavigating) {
        return;
    }
    static constexpr ItemType kTypes[kCategoryCount] = {ItemType::Door, ItemType::Window,
                                                        ItemType::Outlet, ItemType::Heater};
    if (newIndex < 0 || newIndex >= kCategoryCount) {
        return;
    }
    ChangeItemsType(kTypes[newIndex]);
    AnimateCategorySelector(newIndex);
    ShowPage(true);
}

void SymbolsCatalog::OnBackFromSymbolsClick() {
    if (!isShowing_) {
        return;
    }
    if (CategoriesContainer) {
        CategoriesContainer->SetActive(true);
    }
    if (SymbolsContainer) {
        SymbolsContainer->SetActive(false);
    }
    if (CategoriesContainer) {
        if (auto* rect = CategoriesContainer->GetComponent<platform::RectTransform>()) {
            rect->SetAnchoredPosition({rect->anchoredPosition().x, kCategoriesPageY});
        }
    }
    StartCoroutine(BackFromSymbolsAsync(uiGeneration));
}

platform::Task SymbolsCatalog::BackFromSymbolsAsync(std::uint64_t generation) {
    co_await platform::Wait(kSettleSeconds);
    if (IsStale(generation)) {
        co_return;
    }
    AnimateCategorySelector(selectedCategoryIndex);
}

void SymbolsCatalog::OnItemSelected(int index) {
    if (!isShowing_ || index < 0 || index >= static_cast<int>(offeredItems.size())) {
        return;
    }
    VibrationHelper::Vibrate();
    const CatalogItem item = offeredItems[static_cast<size_t>(index)];
    ConfirmItemSelection(item, true);
}

void SymbolsCatalog::OnDeleteClick() {
    if (!isShowing_) {
        return;
    }
    WallItemCatalogSelection selection;
    selection.Subtype = "";
    if (catalogListener != nullptr) {
        catalogListener->OnWallItemCatalogSelection(selection);
    }
    Hide();
}

void SymbolsCatalog::OnItemsScrollBegin() {
    if (SelectedItemCheckmark && SelectedItemCheckmark->gameObject().activeInHierarchy()) {
        checkmarkTween.Kill();
        checkmarkTween = platform::Tweens::Fade(*SelectedItemCheckmark, 0.0f,
                                                AnimationUtils::ANIMATION_MEDIUM_DURATION);
    }
}

void SymbolsCatalog::ScrollToItem(int index, bool alsoSelectItem) {
    if (!isShowing_ || !ItemsScroll) {
        return;
    }
    if (index >= 0 && index < ItemsScroll->panelCount()) {
        ItemsScroll->GoToPanel(index, true);
    }
    if (alsoSelectItem) {
        OnItemSelected(index);
    }
}

void SymbolsCatalog::AnimateCategorySelector(int index) {
    if (!SelectedCategoryBackground || index < 0 ||
        index >= static_cast<int>(ListCategoryCells.size()) ||
        !ListCategoryCells[static_cast<size_t>(index)]) {
        return;
    }
    auto* cellRect = ListCategoryCells[static_cast<size_t>(index)]
                         ->gameObject()
                         .GetComponent<platform::RectTransform>();
    if (cellRect == nullptr) {
        return;
    }
    selectorTween.Kill();
    selectorTween = platform::Tweens::AnchorPosX(*SelectedCategoryBackground,
                                                 cellRect->anchoredPosition().x + kSelectorOffsetX,
                                                 AnimationUtils::ANIMATION_MEDIUM_DURATION)
                        .SetEase(platform::Ease::OutCirc)
                        .SetSnapping(true);
}

void SymbolsCatalog::Hide() {
    isShowing_ = false;
    ++uiGeneration;  // a rebuild under way stops at its next step
    isNavigating = false;
    if (currentWallActor) {
        currentWallActor->OnSelectionProcessFinished(wallItem != nullptr &&
                                                     wallItem->HasBeenConfirmed());
    }
    platform::SceneObject* page = nullptr;
    if (CategoriesContainer && CategoriesContainer->activeSelf()) {
        page = CategoriesContainer.get();
    } else if (SymbolsContainer && SymbolsContainer->activeSelf()) {
        page = SymbolsContainer.get();
    }
    auto* rect = page != nullptr ? page->GetComponent<platform::RectTransform>() : nullptr;
    if (rect == nullptr) {
        // Nothing to slide away: a sheet left open without a page would keep its delete button
        // on screen, live and useless.
        if (CatalogCanvas) {
            CatalogCanvas->gameObject().SetActive(false);
        }
        return;
    }
    hideTween.Kill();
    const platform::Ref<SymbolsCatalog> self(this);
    hideTween = platform::Tweens::PixelPositionY(*rect, kHiddenPageY, kHideDuration)
                    .SetEase(platform::Ease::OutCirc)
                    .OnComplete([self] {
                        if (!self) {
                            return;
                        }
                        if (!self->isShowing_ && self->CatalogCanvas) {
                            self->CatalogCanvas->gameObject().SetActive(false);
                        }
                        self->hideTween = {};
                    });
}

void SymbolsCatalog::OnEndDragPanel(float difference) {
    if (!isShowing_) {
        return;
    }
    if (difference >= DragThresholdToCloseCatalog) {
        Hide();
        return;
    }
    for (const auto& [container, panel] : {std::pair{CategoriesContainer, CategoriesDraggablePanel},
                                           std::pair{SymbolsContainer, SymbolsDraggablePanel}}) {
        if (container && container->activeSelf() && panel) {
            panel->RestoreToOriginalPosition();
        }
    }
}

}  // namespace orrin
