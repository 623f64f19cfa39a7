#pragma once

#include "actors/TandorComponent.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace orrin {

// One of the catalogue's four category buttons. The sliding highlight behind the cells shows
// which one is chosen, so a cell draws nothing of its own for it.
class SymbolCategoryCell : public TandorComponent {
    ORRIN_COMPONENT_TYPE(SymbolCategoryCell)

public:
    // Set in the scene.
    platform::Ref<platform::Image> CellBackground;
    platform::Ref<platform::Text> Label;

    void SetSelected(bool) {}
};

}  // namespace orrin
