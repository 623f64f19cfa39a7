#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orrin::platform {

// One argument of a call to a host activity method: a string, a 32-bit integer, a boolean or
// null (a null object reference on the host side).
struct HostValue {
    enum class Kind { Null, String, Int, Bool };

    Kind kind = Kind::Null;
    std::string string;
    int32_t integer = 0;
    bool boolean = false;

    static HostValue Null() { return {}; }
    static HostValue String(std::string_view text) {
        HostValue value;
        value.kind = Kind::String;
        value.string = std::string(text);
        return value;
    }
    static HostValue Int(int32_t number) {
        HostValue value;
        value.kind = Kind::Int;
        value.integer = number;
        return value;
    }
    static HostValue Bool(bool flag) {
        HostValue value;
        value.kind = Kind::Bool;
        value.boolean = flag;
        return value;
    }

    friend bool operator==(const HostValue&, const HostValue&) = default;
};

}  // namespace orrin::platform
