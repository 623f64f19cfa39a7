#include "actors/ContextAwarenessTypeExtensions.h"

#include <array>
#include <cstddef>
#include <utility>

#include "bridge/AsciiText.h"

namespace orrin {

namespace {

using Entry = std::pair<std::string_view, ContextAwarenessType>;

constexpr std::array<Entry, 12> kClassifications{{
    {"floor", ContextAwarenessType::Floor},
    {"wall", ContextAwarenessType::Walls},
    {"ceil", ContextAwarenessType::Ceiling},
    {"door", ContextAwarenessType::Windoors},
    {"window", ContextAwarenessType::Windoors},
    {"edge", ContextAwarenessType::Edge},
    {"edgev", ContextAwarenessType::Edge},
    {"edgeh", ContextAwarenessType::Edge},
    {"edgec", ContextAwarenessType::Edge},
    {"corner", ContextAwarenessType::Corner},
    {"outlet", ContextAwarenessType::Outlet},
    {"heater", ContextAwarenessType::Heater},
}};

}  // namespace

ContextAwarenessType ContextAwarenessTypeExtensions::GetContextTypeFromIndex(
    std::string_view classification) {
    for (const Entry& entry : kClassifications) {
        if (AsciiText::EqualsIgnoringCase(classification, entry.first)) {
            return entry.second;
        }
    }
    return ContextAwarenessType::None;
}

std::string_view ContextAwarenessTypeExtensions::ToString(ContextAwarenessType type) {
    switch (type) {
        case ContextAwarenessType::Floor:
            return "Floor";
        case ContextAwarenessType::Walls:
            return "Walls";
        case ContextAwarenessType::Ceiling:
            return "Ceiling";
        case ContextAwarenessType::Windoors:
            return "Windoors";
        case ContextAwarenessType::Edge:
            return "Edge";
        case ContextAwarenessType::Corner:
            return "Corner";
        case ContextAwarenessType::Outlet:
            return "Outlet";
        case ContextAwarenessType::Heater:
            return "Heater";
        case ContextAwarenessType::None:
            break;
    }
    return "None";
}

}  // namespace orrin
