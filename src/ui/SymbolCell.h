#pragma once

#include "actors/TandorComponent.h"
#include "bridge/CatalogItems.h"
#include "platform/math/Color.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace orrin {

// One symbol of the catalogue's list: its picture, its translated name, and a background that
// says whether it is the chosen one.
class SymbolCell : public TandorComponent {
    ORRIN_COMPONENT_TYPE(SymbolCell)

public:
    // Set with the template.
    platform::Ref<platform::Button> CellButton;
    platform::Ref<platform::Image> CellBackground;
    // The symbol's picture, drawn from its sprite by name.
    platform::Ref<platform::Image> SymbolImage;
    platform::Ref<platform::Text> SymbolName;
    platform::Color SelectedSymbolColor{0.2f, 0.55f, 0.95f, 0.35f};

    CatalogItem Item;

    void SetItem(const CatalogItem& catalogItem);
    void SetSelected(bool isSelected);
};

}  // namespace orrin
