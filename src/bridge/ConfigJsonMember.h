#pragma once

#include <simdjson.h>

#include <string>
#include <string_view>

namespace orrin {

// Reads one member of a configuration asset by its exact name. An absent member leaves `into`
// as it is; a member of the wrong type fails with the cause in `error`. Shared by the
// configuration records so both read their assets by the same rules.
struct ConfigJsonMember {
    static bool Read(const simdjson::dom::object& json, std::string_view name, bool& into,
                     std::string& error);
    // Any JSON number within the range of a float.
    static bool Read(const simdjson::dom::object& json, std::string_view name, float& into,
                     std::string& error);
    static bool Read(const simdjson::dom::object& json, std::string_view name, std::string& into,
                     std::string& error);
};

}  // namespace orrin
