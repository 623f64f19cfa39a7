/*
 * Builds JSON text by appending to one string. Each value or key first passes through BeforeValue,
 * which decides on a comma from a stack holding one flag per open container and from whether a key
 * was just written. Callers pair each Begin with its End and follow each Key with one value; Clear
 * resets text and state together for reuse.
 */
#include "sim/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace orrin::sim {

JsonText& JsonText::BeginObject() {
    BeforeValue();
    text_ += '{';
    // Pushed after BeforeValue, which has to mark the parent as filled, not this new container.
    empty_.push_back(true);
    return *this;
}

JsonText& JsonText::EndObject() {
    text_ += '}';
    empty_.pop_back();
    return *this;
}

JsonText& JsonText::BeginArray() {
    BeforeValue();
    text_ += '[';
    empty_.push_back(true);
    return *this;
}

JsonText& JsonText::EndArray() {
    text_ += ']';
    empty_.pop_back();
    return *this;
}

JsonText& JsonText::Key(std::string_view key) {
    BeforeValue();
    AppendEscaped(text_, key);
    text_ += ':';
    // Makes the next value follow the colon directly, without a comma.
    afterKey_ = true;
    return *this;
}

JsonText& JsonText::String(std::string_view text) {
    BeforeValue();
    AppendEscaped(text_, text);
    return *this;
}

JsonText& JsonText::Int(std::int64_t value) {
    BeforeValue();
    text_ += std::to_string(value);
    return *this;
}

JsonText& JsonText::Number(double value) {
    BeforeValue();
    AppendNumber(text_, value);
    return *this;
}

JsonText& JsonText::Bool(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
    return *this;
}

JsonText& JsonText::Null() {
    BeforeValue();
    text_ += "null";
    return *this;
}

void JsonText::Clear() {
    text_.clear();
    empty_.clear();
    afterKey_ = false;
}

// For {"a":1,"b":2}, key a finds the object empty and clears its flag, 1 follows a key and adds
// nothing, and key b finds the flag cleared and writes the comma.
void JsonText::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!empty_.empty()) {
        if (!empty_.back()) {
            text_ += ',';
        }
        empty_.back() = false;
    }
}

void JsonText::AppendEscaped(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                    out += escape;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void JsonText::AppendNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // The shortest form of a double takes at most 24 characters. to_chars writes no terminator, so
    // the length comes from result.ptr.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace orrin::sim
