#pragma once

#include <cstdint>

namespace orrin {

enum class UndoActionType : std::int32_t { Corner = 0, Wall = 1 };

// One entry of the corner placement's undo history: what the next undo takes back.
class UndoAction {
public:
    explicit UndoAction(UndoActionType type);

    UndoActionType Type;
};

}  // namespace orrin
