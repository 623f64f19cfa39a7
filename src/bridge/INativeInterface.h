#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orrin {

struct TranslationStrings;

// Everything the module tells the host goes through this interface, one operation per slot.
// Image bytes are handed over, never copied: the callee owns them from the call on.
class INativeInterface {
public:
    // Lets an implementation be destroyed correctly through a pointer to this interface.
    virtual ~INativeInterface() = default;

    virtual void CloseRoom(const std::string& json) = 0;
    virtual void SendArTexture(std::vector<uint8_t>&& texture, int32_t length, int32_t width,
                               int32_t height, const std::string& planePositionVector,
                               const std::string& planeNormalVector,
                               const std::string& cameraInformationJson) = 0;
    virtual void OnOrrinLoaded(const TranslationStrings& strings) = 0;
    virtual void ShowCatalogForWallItem(const std::string& guid, const std::string& type,
                                        bool isDoubleDoor, const std::string& subtype) = 0;
    virtual void CloseCatalog() = 0;
    virtual void SwitchToStaticScan() = 0;
    virtual void ToggleHelpMessage(const std::string& type, bool shouldShow) = 0;
    virtual void SendAnalyticsEvent(const std::string& eventName) = 0;
    virtual void SendCornerDetectionTexture(std::vector<uint8_t>&& rawData, int32_t length,
                                            int32_t width, int32_t height,
                                            const std::string& planePositionVector,
                                            const std::string& planeRotation,
                                            const std::string& planeNormal,
                                            const std::string& cameraInformationJson,
                                            const std::string& listCloudPointsJson) = 0;
    virtual void OnBeforeAddingCorner(double x, double y, double z, double cameraX, double cameraY,
                                      double cameraZ, int32_t cornersCount) = 0;
    virtual void OnAddCornerClick() = 0;
    virtual void OnAddDoorClick() = 0;
    virtual void OnUndoCornerClick() = 0;
    virtual void SendSensorCaptureTexture(std::vector<uint8_t>&& texture, int32_t length) = 0;
};

}  // namespace orrin
