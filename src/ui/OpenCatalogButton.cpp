#include "ui/OpenCatalogButton.h"

#include "bridge/WallItem.h"

namespace orrin {

void OpenCatalogButton::SetWallItem(const WallItem& item) {
    if (!CategoryIcon) {
        return;
    }
    switch (item.Type) {
        case ItemType::Window:
            CategoryIcon->SetSprite(WindowSprite);
            return;
        case ItemType::Outlet:
            CategoryIcon->SetSprite(OutletsSprite);
            return;
        case ItemType::Heater:
            CategoryIcon->SetSprite(HeatersSprite);
            return;
        case ItemType::Door:
        case ItemType::DoubleDoor:
            break;
    }
    CategoryIcon->SetSprite(DoorSprite);
}

}  // namespace orrin
