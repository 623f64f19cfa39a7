#include "bridge/NativeInterface.h"

#include <array>

#include "platform/json/JsonWriter.h"
#include "platform/runtime/Player.h"
#include "ui/TranslationStrings.h"

namespace orrin {

using platform::HostValue;

platform::HostBridge& NativeInterface::GetActivity() {
    if (androidHost == nullptr) {
        androidHost = &platform::Player::Current().host();
    }
    return *androidHost;
}

void NativeInterface::CallHost(std::string_view method, std::span<const HostValue> args) {
    GetActivity().Call(method, args);
}

void NativeInterface::OnOrrinLoaded(const TranslationStrings& strings) {
    platform::JsonWriter json;
    json.BeginArray();
    for (const std::string& key : strings.ListKeysToLoad) {
        json.String(key);
    }
    json.EndArray();
    std::array<HostValue, 1> args{HostValue::String(json.str())};
    CallHost("onOrrinLoaded", args);
}

}  // namespace orrin
