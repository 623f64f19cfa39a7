#pragma once

#include <string>

#include "actors/TandorComponent.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"

namespace orrin {

class WallItem;

// The control that opens the catalogue for a wall item; its icon shows the item's category.
class OpenCatalogButton : public TandorComponent {
    ORRIN_COMPONENT_TYPE(OpenCatalogButton)

public:
    // Set in the scene.
    platform::Ref<platform::Image> CategoryIcon;
    std::string DoorSprite = "CatalogDoor";
    std::string WindowSprite = "CatalogWindow";
    std::string OutletsSprite = "CatalogOutlet";
    std::string HeatersSprite = "CatalogHeater";

    void SetWallItem(const WallItem& item);
};

}  // namespace orrin
