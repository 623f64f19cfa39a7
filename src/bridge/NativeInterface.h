#pragma once

#include <span>
#include <string_view>

#include "bridge/INativeInterface.h"
#include "platform/host/HostBridge.h"

namespace orrin {

// The host interface over the engine's bridge to the host activity: each operation calls one
// activity method by name with its arguments in order.
class NativeInterface : public INativeInterface {
public:
    void OnOrrinLoaded(const TranslationStrings& strings) override;

private:
    // Looks the host activity up once, on the first operation that needs it.
    platform::HostBridge& GetActivity();
    void CallHost(std::string_view method, std::span<const platform::HostValue> args);

    platform::HostBridge* androidHost = nullptr;
};

}  // namespace orrin
