#pragma once

namespace orrin {

// The init step's warnings, at most one shown at a time.
enum class WarningType {
    NONE = 0,
    TOO_FAST = 1,
    SURFACE_TOO_CLOSE = 2,
    TOO_DARK = 3,
    FLOOR_TOO_UNIFORM = 4
};

}  // namespace orrin
