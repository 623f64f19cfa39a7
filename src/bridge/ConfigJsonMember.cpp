/*
 * Looks up one key in a JSON object and converts it to a bool, float or string. The three
 * overloads follow the same steps: a missing key succeeds without touching the target, and a
 * present value must have the right type, so null is an error.
 */
#include "bridge/ConfigJsonMember.h"

#include <cmath>
#include <limits>

namespace orrin {

bool ConfigJsonMember::Read(const simdjson::dom::object& json, std::string_view name, bool& into,
                            std::string& error) {
    auto member = json.at_key(name);
    if (member.error() == simdjson::NO_SUCH_FIELD) {
        return true;
    }
    if (member.get_bool().get(into) != simdjson::SUCCESS) {
        error = std::string(name) + " is not true or false";
        return false;
    }
    return true;
}

bool ConfigJsonMember::Read(const simdjson::dom::object& json, std::string_view name, float& into,
                            std::string& error) {
    auto member = json.at_key(name);
    if (member.error() == simdjson::NO_SUCH_FIELD) {
        return true;
    }
    // Read as a double first so the range can be checked: 1e39 is refused, since converting it to
    // float would be undefined. Whole numbers such as 2 are accepted.
    double number = 0.0;
    if (member.get_double().get(number) != simdjson::SUCCESS ||
        std::fabs(number) > std::numeric_limits<float>::max()) {
        error = std::string(name) + " is not a number in the range of a float";
        return false;
    }
    into = static_cast<float>(number);
    return true;
}

bool ConfigJsonMember::Read(const simdjson::dom::object& json, std::string_view name,
                            std::string& into, std::string& error) {
    auto member = json.at_key(name);
    if (member.error() == simdjson::NO_SUCH_FIELD) {
        return true;
    }
    std::string_view text;
    if (member.get_string().get(text) != simdjson::SUCCESS) {
        error = std::string(name) + " is not a string";
        return false;
    }
    // The view points into the parser's document, so the characters are copied out.
    into.assign(text);
    return true;
}

}  // namespace orrin
