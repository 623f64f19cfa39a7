#pragma once

#include "actors/TandorComponent.h"
#include "platform/scene/Ref.h"

namespace orrin {

class DetectedObjectActor;
class ICatalogListener;
class WallItem;

// The bottom sheet in which the user chooses what a wall item exactly is. Not built yet: it
// opens and closes, and shows nothing.
class SymbolsCatalog : public TandorComponent {
    ORRIN_COMPONENT_TYPE(SymbolsCatalog)

public:
    // Opens the sheet for `wallItem` (shared with the listener, which outlives the sheet);
    // `wallActor` may be absent.
    void Show(ICatalogListener* listener, WallItem* wallItem, DetectedObjectActor* wallActor);
    void Hide();
    bool IsShowing() const { return isShowing_; }

private:
    bool isShowing_ = false;
    ICatalogListener* catalogListener = nullptr;
    WallItem* wallItem = nullptr;
    platform::Ref<DetectedObjectActor> currentWallActor;
};

}  // namespace orrin
