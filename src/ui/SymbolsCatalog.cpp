#include "ui/SymbolsCatalog.h"

#include "actors/DetectedObjectActor.h"

namespace orrin {

void SymbolsCatalog::Show(ICatalogListener* listener, WallItem* item, DetectedObjectActor* actor) {
    catalogListener = listener;
    wallItem = item;
    currentWallActor = actor;
    isShowing_ = true;
}

void SymbolsCatalog::Hide() {
    isShowing_ = false;
}

}  // namespace orrin
