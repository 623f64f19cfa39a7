#pragma once

#include <string_view>

#include "ar/ArTypes.h"

namespace orrin::ar {

// The framework's names of its enumerations, as plane data for the host carries them.
class ArNames {
public:
    // "None", "Wall", "Floor", "Ceiling", "Table", "Seat", "Door" or "Window"; "None" for a
    // value outside the list.
    static std::string_view Of(PlaneClassification classification);
    // "None", "HorizontalUp", "HorizontalDown", "Vertical" or "NotAxisAligned"; "None" for a
    // value outside the list.
    static std::string_view Of(PlaneAlignment alignment);
};

}  // namespace orrin::ar
