#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/Vec3d.h"

namespace orrin::testing {

// One active scene object of the "objects" snapshot; its transform in world space.
struct ObjectView {
    std::string name;
    std::string tag;
    int64_t layer = 0;
    Vec3d position;
    Quatd rotation;
    Vec3d scale;
    std::optional<std::string> parent;
};

// The "objects" snapshot: every active scene object in scene order.
struct ObjectsView {
    std::vector<ObjectView> objects;

    // The first object of that name, copied.
    std::optional<ObjectView> Find(std::string_view name) const;
};

}  // namespace orrin::testing
