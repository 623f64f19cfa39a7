#pragma once

#include <cstdint>

namespace orrin::platform {

// What an operation reached by name made of the text it was given, so the one who delivered it
// (a host, through the C interface) learns whether it was taken.
enum class OperationResult : std::uint8_t {
    // The text was read and handled (which may mean that it asked for nothing to change).
    Done,
    // The text is not what the operation reads; nothing changed.
    Unreadable,
    // The operation cannot be carried out in the current state; nothing changed.
    Refused,
};

}  // namespace orrin::platform
