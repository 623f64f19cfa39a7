#pragma once

#include <string_view>

#include "actors/ContextAwarenessType.h"

namespace orrin {

class ContextAwarenessTypeExtensions {
public:
    // The recogniser's class text, whatever its letter case; a text no class is called by
    // reads as None.
    static ContextAwarenessType GetContextTypeFromIndex(std::string_view classification);
    // The value's own name ("Windoors", "None").
    static std::string_view ToString(ContextAwarenessType type);
};

}  // namespace orrin
