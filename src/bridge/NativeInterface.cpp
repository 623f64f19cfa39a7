#include "bridge/NativeInterface.h"

#include <array>

#include "bridge/HostHelpRecord.h"
#include "bridge/ImageHandOff.h"
#include "bridge/TranslationStrings.h"
#include "bridge/veranto/Logger.h"
#include "platform/json/JsonWriter.h"
#include "platform/runtime/Player.h"

namespace orrin {

using platform::HostValue;

// Keeps the bridge's address without owning it, so the bridge must outlive this object's use of
// it.
platform::HostBridge& NativeInterface::GetActivity() {
    if (androidHost == nullptr) {
        androidHost = &platform::Player::Current().host();
    }
    return *androidHost;
}

// The span only views the arguments; the callers' arrays are locals that live until this call
// returns.
void NativeInterface::CallHost(std::string_view method, std::span<const HostValue> args) {
    GetActivity().Call(method, args);
}

void NativeInterface::CloseRoom(const std::string& json) {
    Veranto::Logger::Log("We're exiting Orrin");
    std::array<HostValue, 1> args{HostValue::String(json)};
    CallHost("closeRoom", args);
}

void NativeInterface::SendArTexture(std::vector<uint8_t>&& texture, int32_t length, int32_t width,
                                    int32_t height, const std::string& planePositionVector,
                                    const std::string& planeNormalVector,
                                    const std::string& cameraInformationJson) {
    // The recogniser places what it finds on the aimed wall through the camera of the frame, so
    // the wall and the camera travel with the announcement.
    GetActivity();
    ImageHandOff::Send(
        ImageHandOff::Kind::ArTexture, std::move(texture),
        {HostValue::Null(), HostValue::Int(length), HostValue::Int(width), HostValue::Int(height),
         HostValue::String(planePositionVector), HostValue::String(planeNormalVector),
         HostValue::String(cameraInformationJson)});
}

void NativeInterface::OnOrrinLoaded(const TranslationStrings& strings) {
    platform::JsonWriter json;
    // The keys travel as one JSON array in a single string argument; an empty key list still makes
    // the call, with an empty array.
    json.BeginArray();
    for (const std::string& key : strings.ListKeysToLoad) {
        json.String(key);
    }
    json.EndArray();
    std::array<HostValue, 1> args{HostValue::String(json.str())};
    CallHost("onOrrinLoaded", args);
}

void NativeInterface::ShowCatalogForWallItem(const std::string& guid, const std::string& type,
                                             bool isDoubleDoor, const std::string& subtype) {
    std::array<HostValue, 4> args{HostValue::String(guid), HostValue::String(type),
                                  HostValue::Bool(isDoubleDoor), HostValue::String(subtype)};
    CallHost("showCatalogForWallItem", args);
}

void NativeInterface::CloseCatalog() {
    CallHost("closeCatalog", {});
}

void NativeInterface::SwitchToStaticScan() {
    CallHost("switchToStaticScan", {});
}

void NativeInterface::ToggleHelpMessage(const std::string& type, bool shouldShow) {
    // Host-side help has no method on the host activity; only the lookup happens, and the
    // request is kept for hosts that read it back.
    GetActivity();
    HostHelpRecord& record = platform::Player::Current().Statics<HostHelpRecord>();
    // One record is kept, so a newer request overwrites the older: showing a help and then hiding
    // it leaves its type with shown false. The requested flag stays true and tells this apart from
    // no request at all.
    record.requested = true;
    record.type = type;
    record.shown = shouldShow;
}

void NativeInterface::SendAnalyticsEvent(const std::string& eventName) {
    std::array<HostValue, 1> args{HostValue::String(eventName)};
    CallHost("sendAnalyticsEvent", args);
}

void NativeInterface::SendCornerDetectionTexture(std::vector<uint8_t>&& rawData, int32_t length,
                                                 int32_t width, int32_t height,
                                                 const std::string& planePositionVector,
                                                 const std::string& planeRotation,
                                                 const std::string& planeNormal,
                                                 const std::string& cameraInformationJson,
                                                 const std::string& listCloudPointsJson) {
    // Unlike a windoors frame, the recogniser needs the floor and the camera to place what it
    // finds, so the texts travel with the announcement.
    GetActivity();
    ImageHandOff::Send(
        ImageHandOff::Kind::CornerDetectionTexture, std::move(rawData),
        {HostValue::Null(), HostValue::Int(length), HostValue::Int(width), HostValue::Int(height),
         HostValue::String(planePositionVector), HostValue::String(planeRotation),
         HostValue::String(planeNormal), HostValue::String(cameraInformationJson),
         HostValue::String(listCloudPointsJson)});
}

void NativeInterface::OnBeforeAddingCorner(double, double, double, double, double, double,
                                           int32_t) {
    // Kept for hosts that want the hook later; nothing reaches the host.
}

void NativeInterface::OnAddCornerClick() {
    CallHost("onCornerClick", {});
}

void NativeInterface::OnAddDoorClick() {
    CallHost("onDoorClick", {});
}

void NativeInterface::OnUndoCornerClick() {
    CallHost("onUndoClick", {});
}

void NativeInterface::SendSensorCaptureTexture(std::vector<uint8_t>&& texture, int32_t length) {
    GetActivity();
    // Only the length goes along here, without width or height. This kind has its own channel, so
    // it does not replace a waiting AR texture.
    ImageHandOff::Send(ImageHandOff::Kind::SensorCaptureTexture, std::move(texture),
                       {HostValue::Null(), HostValue::Int(length)});
}

}  // namespace orrin
