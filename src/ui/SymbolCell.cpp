#include "ui/SymbolCell.h"

namespace orrin {

void SymbolCell::SetItem(const CatalogItem& catalogItem) {
    Item = catalogItem;
    if (SymbolImage) {
        SymbolImage->SetSprite(Item.Sprite);
    }
    if (SymbolName) {
        SymbolName->SetText(GetString(Item.Type));
    }
}

void SymbolCell::SetSelected(bool isSelected) {
    if (CellBackground) {
        CellBackground->SetColor(isSelected ? SelectedSymbolColor
                                            : platform::Color{0.0f, 0.0f, 0.0f, 0.0f});
    }
}

}  // namespace orrin
