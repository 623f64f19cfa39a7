#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bridge/HostInterfaceService.h"
#include "bridge/INativeInterface.h"
#include "bridge/TranslationStrings.h"
#include "platform/runtime/Player.h"

namespace orrin::testing {

// A host interface that keeps what a component tells the host, for tests of single components.
class RecordingNativeInterface final : public INativeInterface {
public:
    std::vector<std::string> operations;                // every slot called, in order
    std::vector<std::vector<std::string>> keyRequests;  // OnOrrinLoaded's key lists
    std::vector<std::string> analyticsEvents;
    std::vector<std::string> closedRooms;

    void CloseRoom(const std::string& json) override {
        operations.push_back("CloseRoom");
        closedRooms.push_back(json);
    }
    void SendArTexture(std::vector<uint8_t>&&, int32_t, int32_t, int32_t, const std::string&,
                       const std::string&, const std::string&) override {
        operations.push_back("SendArTexture");
    }
    void OnOrrinLoaded(const TranslationStrings& strings) override {
        operations.push_back("OnOrrinLoaded");
        keyRequests.push_back(strings.ListKeysToLoad);
    }
    void ShowCatalogForWallItem(const std::string&, const std::string&, bool,
                                const std::string&) override {
        operations.push_back("ShowCatalogForWallItem");
    }
    void CloseCatalog() override { operations.push_back("CloseCatalog"); }
    void SwitchToStaticScan() override { operations.push_back("SwitchToStaticScan"); }
    void ToggleHelpMessage(const std::string& type, bool shouldShow) override {
        operations.push_back("ToggleHelpMessage " + type + (shouldShow ? " on" : " off"));
    }
    void SendAnalyticsEvent(const std::string& eventName) override {
        operations.push_back("SendAnalyticsEvent");
        analyticsEvents.push_back(eventName);
    }
    void SendCornerDetectionTexture(std::vector<uint8_t>&&, int32_t, int32_t, int32_t,
                                    const std::string&, const std::string&, const std::string&,
                                    const std::string&, const std::string&) override {
        operations.push_back("SendCornerDetectionTexture");
    }
    void OnBeforeAddingCorner(double, double, double, double, double, double, int32_t) override {
        operations.push_back("OnBeforeAddingCorner");
    }
    void OnAddCornerClick() override { operations.push_back("OnAddCornerClick"); }
    void OnAddDoorClick() override { operations.push_back("OnAddDoorClick"); }
    void OnUndoCornerClick() override { operations.push_back("OnUndoCornerClick"); }
    void SendSensorCaptureTexture(std::vector<uint8_t>&&, int32_t) override {
        operations.push_back("SendSensorCaptureTexture");
    }
};

// Makes a recording interface the player's host interface, as the scene catalogue sets the real
// one: for tests that build components without the catalogue.
inline std::shared_ptr<RecordingNativeInterface> SetRecordingHost(platform::Player& player) {
    auto host = std::make_shared<RecordingNativeInterface>();
    HostInterfaceService::Set(player, host);
    return host;
}

}  // namespace orrin::testing
