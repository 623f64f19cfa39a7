/*
 * Looks up a snapshot object by exact name with a linear scan in list order.
 */
#include "support/ObjectView.h"

namespace orrin::testing {

std::optional<ObjectView> ObjectsView::Find(std::string_view name) const {
    for (const ObjectView& object : objects) {
        if (object.name == name) {
            return object;
        }
    }
    return std::nullopt;
}

}  // namespace orrin::testing
