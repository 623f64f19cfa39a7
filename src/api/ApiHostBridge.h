#pragma once

#include <string>
#include <vector>

#include "orrin/orrin.h"
#include "platform/host/HostBridge.h"

namespace orrin::api {

// The engine's host, over the callbacks a host passed to orrin_create. Arguments are turned
// into plain C values that stay valid until the callback returns.
class ApiHostBridge final : public platform::HostBridge {
public:
    explicit ApiHostBridge(const orrin_host* host);

    void Call(std::string_view method, std::span<const platform::HostValue> args) override;
    void Log(platform::LogLevel level, std::string_view line) override;
    void Vibrate(int64_t milliseconds) override;
    bool HasVibrator() const override { return host_.vibrate != nullptr; }

    // The members of `host` within its struct_size (which the caller has checked), the rest NULL.
    static orrin_host ReadHost(const orrin_host& host);

    // Callbacks run with the module marked busy, so a call back into it is refused.
    void SetBusyFlag(bool* busy) { busy_ = busy; }

private:
    class BusyScope;

    orrin_host host_{};
    bool* busy_ = nullptr;
    std::string method_;
    std::string line_;
    std::vector<orrin_value> values_;
};

}  // namespace orrin::api
