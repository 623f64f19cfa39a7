/*
 * Forwards the engine's calls, log lines and vibration requests to C function pointers copied from
 * the host's struct at construction. A callback left NULL makes its method return at once with
 * nothing done. Otherwise the method prepares plain C arguments and holds a BusyScope around the
 * callback, which sets the flag that ApiCall checks to refuse re-entry.
 */
#include "api/ApiHostBridge.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace orrin::api {

// Puts back the earlier value instead of clearing the flag, because callbacks nest: when ApiCall
// refuses a call made inside a callback it logs, and that inner scope saves true and restores
// true, so the outer callback stays marked busy. With a null pointer nothing is marked.
class ApiHostBridge::BusyScope {
public:
    explicit BusyScope(bool* busy) : busy_(busy), was_(busy ? *busy : false) {
        if (busy_) {
            *busy_ = true;
        }
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    ~BusyScope() {
        if (busy_) {
            *busy_ = was_;
        }
    }

private:
    bool* busy_;
    bool was_;
};

ApiHostBridge::ApiHostBridge(const orrin_host* host) {
    if (host != nullptr) {
        host_ = ReadHost(*host);
    }
}

orrin_host ApiHostBridge::ReadHost(const orrin_host& host) {
    // Only what the host's own header declared: a host built against an older header passes a
    // shorter struct, and the members it never had stay NULL.
    orrin_host read{};
    const auto size = static_cast<std::size_t>(host.struct_size);
    // The smaller size bounds the copy both ways: a shorter struct is not read past its end, and a
    // longer one does not overrun `read`.
    std::memcpy(&read, &host, std::min(size, sizeof(orrin_host)));
    read.struct_size = static_cast<int32_t>(sizeof(orrin_host));
    return read;
}

void ApiHostBridge::Call(std::string_view method, std::span<const platform::HostValue> args) {
    if (host_.call == nullptr) {
        return;
    }
    method_.assign(method);
    values_.clear();
    for (const platform::HostValue& arg : args) {
        orrin_value value{ORRIN_VALUE_NULL, nullptr, 0, 0};
        switch (arg.kind) {
            case platform::HostValue::Kind::Null:
                break;
            case platform::HostValue::Kind::String:
                value.kind = ORRIN_VALUE_STRING;
                // Borrowed from the caller's `args`. Copying the vector below copies this pointer,
                // not the characters, so `args` must outlive the callback.
                value.string = arg.string.c_str();
                break;
            case platform::HostValue::Kind::Int:
                value.kind = ORRIN_VALUE_INT;
                value.integer = arg.integer;
                break;
            case platform::HostValue::Kind::Bool:
                value.kind = ORRIN_VALUE_BOOL;
                value.boolean = arg.boolean ? 1 : 0;
                break;
        }
        values_.push_back(value);
    }
    // Copies: a callback that logs must not overwrite the arguments it is reading.
    std::string name = method_;
    std::vector<orrin_value> values = values_;
    BusyScope busy(busy_);
    host_.call(host_.user, name.c_str(), values.empty() ? nullptr : values.data(),
               static_cast<int32_t>(values.size()));
}

void ApiHostBridge::Log(platform::LogLevel level, std::string_view line) {
    if (host_.log == nullptr) {
        return;
    }
    std::string text(line);
    BusyScope busy(busy_);
    host_.log(host_.user, static_cast<int32_t>(level), text.c_str());
}

void ApiHostBridge::Vibrate(int64_t milliseconds) {
    if (host_.vibrate == nullptr) {
        return;
    }
    BusyScope busy(busy_);
    host_.vibrate(host_.user, milliseconds);
}

}  // namespace orrin::api
