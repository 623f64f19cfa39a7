#include "debug/ConfigFieldInfo.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "bridge/AsciiText.h"
#include "bridge/FloatText.h"

namespace orrin {

namespace {

// from_chars over the whole text: a sign, digits or an exponent left over, or a number out of
// the type's range, reads as nothing.
template <class Number>
std::optional<Number> WholeNumber(std::string_view text) {
    Number number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

std::string ConfigFieldInfo::TextOf(const Value& value) {
    if (const bool* flag = std::get_if<bool>(&value)) {
        return *flag ? "True" : "False";
    }
    if (const int32_t* integer = std::get_if<int32_t>(&value)) {
        return std::to_string(*integer);
    }
    if (const float* number = std::get_if<float>(&value)) {
        return FloatText(*number);
    }
    return std::get<std::string>(value);
}

std::optional<ConfigFieldInfo::Value> ConfigFieldInfo::Parse(Type type, std::string_view text) {
    switch (type) {
        case Type::Bool: {
            if (AsciiText::EqualsIgnoringCase(text, "true")) {
                return Value(true);
            }
            if (AsciiText::EqualsIgnoringCase(text, "false")) {
                return Value(false);
            }
            return std::nullopt;
        }
        case Type::Int32:
            if (const std::optional<int32_t> integer = WholeNumber<int32_t>(text)) {
                return Value(*integer);
            }
            return std::nullopt;
        case Type::Float:
            // "nan" and "inf" read as numbers, but no setting means anything by them.
            if (const std::optional<float> number = WholeNumber<float>(text);
                number && std::isfinite(*number)) {
                return Value(*number);
            }
            return std::nullopt;
        case Type::String:
            return Value(std::string(text));
        case Type::Other:
            break;
    }
    return std::nullopt;
}

std::string_view ConfigFieldInfo::TypeName(Type type) {
    switch (type) {
        case Type::Bool:
            return "bool";
        case Type::Int32:
            return "int32";
        case Type::Float:
            return "float";
        case Type::String:
            return "string";
        case Type::Other:
            break;
    }
    return "other";
}

}  // namespace orrin
