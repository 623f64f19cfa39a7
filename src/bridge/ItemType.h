#pragma once

#include <cstdint>

namespace orrin {

// The kind of a wall item. The values are part of the room result (written as integers) and
// must not be renumbered.
enum class ItemType : std::int32_t {
    Door = 0,
    DoubleDoor = 1,
    Window = 2,
    Outlet = 3,
    Heater = 4,
};

}  // namespace orrin
