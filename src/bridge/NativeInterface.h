#pragma once

#include <span>
#include <string_view>

#include "bridge/INativeInterface.h"
#include "platform/host/HostBridge.h"

namespace orrin {

// The host interface over the engine's bridge to the host activity: each operation calls one
// activity method by name with its arguments in order. Camera images go through files (see
// ImageHandOff); the host is told once a file is complete.
class NativeInterface : public INativeInterface {
public:
    void CloseRoom(const std::string& json) override;
    void SendArTexture(std::vector<uint8_t>&& texture, int32_t length, int32_t width,
                       int32_t height, const std::string& planePositionVector,
                       const std::string& planeNormalVector,
                       const std::string& cameraInformationJson) override;
    void OnOrrinLoaded(const TranslationStrings& strings) override;
    void ShowCatalogForWallItem(const std::string& guid, const std::string& type, bool isDoubleDoor,
                                const std::string& subtype) override;
    void CloseCatalog() override;
    void SwitchToStaticScan() override;
    void ToggleHelpMessage(const std::string& type, bool shouldShow) override;
    void SendAnalyticsEvent(const std::string& eventName) override;
    void SendCornerDetectionTexture(std::vector<uint8_t>&& rawData, int32_t length, int32_t width,
                                    int32_t height, const std::string& planePositionVector,
                                    const std::string& planeRotation,
                                    const std::string& planeNormal,
                                    const std::string& cameraInformationJson,
                                    const std::string& listCloudPointsJson) override;
    void OnBeforeAddingCorner(double x, double y, double z, double cameraX, double cameraY,
                              double cameraZ, int32_t cornersCount) override;
    void OnAddCornerClick() override;
    void OnAddDoorClick() override;
    void OnUndoCornerClick() override;
    void SendSensorCaptureTexture(std::vector<uint8_t>&& texture, int32_t length) override;

private:
    // Looks the host activity up once, on the first operation that needs it.
    platform::HostBridge& GetActivity();
    void CallHost(std::string_view method, std::span<const platform::HostValue> args);

    platform::HostBridge* androidHost = nullptr;
};

}  // namespace orrin
