#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/host/HostValue.h"

namespace orrin::platform {

enum class LogLevel : int32_t { Development = 0, Warning = 1, Error = 2 };

// The host application as the engine sees it: named activity methods to call, a log and the
// vibrator. Every call happens on the thread that called into the module.
class HostBridge {
public:
    virtual ~HostBridge() = default;

    virtual void Call(std::string_view method, std::span<const HostValue> args) = 0;
    virtual void Log(LogLevel level, std::string_view line) = 0;
    virtual void Vibrate(int64_t milliseconds) = 0;
    virtual bool HasVibrator() const = 0;
};

// A host that hears nothing: what an engine without a host talks to.
class NullHostBridge final : public HostBridge {
public:
    void Call(std::string_view, std::span<const HostValue>) override {}
    void Log(LogLevel, std::string_view) override {}
    void Vibrate(int64_t) override {}
    bool HasVibrator() const override { return false; }
};

}  // namespace orrin::platform
