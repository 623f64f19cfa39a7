/*
 * Maps plane enumeration values to fixed names through two switches; the returned views point at
 * string literals, so they stay valid for the whole run and need no owner.
 */
#include "ar/ArNames.h"

namespace orrin::ar {

std::string_view ArNames::Of(PlaneClassification classification) {
    switch (classification) {
        case PlaneClassification::None:
            return "None";
        case PlaneClassification::Wall:
            return "Wall";
        case PlaneClassification::Floor:
            return "Floor";
        case PlaneClassification::Ceiling:
            return "Ceiling";
        case PlaneClassification::Table:
            return "Table";
        case PlaneClassification::Seat:
            return "Seat";
        case PlaneClassification::Door:
            return "Door";
        case PlaneClassification::Window:
            return "Window";
    }
    // Reached by a value outside the enumerators, such as one cast from an integer. With no
    // default label in the switch, compilers can warn when a new enumerator has no case.
    return "None";
}

std::string_view ArNames::Of(PlaneAlignment alignment) {
    switch (alignment) {
        case PlaneAlignment::None:
            return "None";
        case PlaneAlignment::HorizontalUp:
            return "HorizontalUp";
        case PlaneAlignment::HorizontalDown:
            return "HorizontalDown";
        case PlaneAlignment::Vertical:
            return "Vertical";
        case PlaneAlignment::NotAxisAligned:
            return "NotAxisAligned";
    }
    return "None";
}

}  // namespace orrin::ar
