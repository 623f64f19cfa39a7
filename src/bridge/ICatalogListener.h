#pragma once

#include "bridge/WallItemCatalogSelection.h"

namespace orrin {

// Who hears the symbol chosen in the module's catalogue for the wall item it was opened for.
class ICatalogListener {
public:
    virtual ~ICatalogListener() = default;
    virtual void OnWallItemCatalogSelection(const WallItemCatalogSelection& catalogSelection) = 0;
};

}  // namespace orrin
