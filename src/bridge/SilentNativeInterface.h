#pragma once

#include "bridge/INativeInterface.h"

namespace orrin {

// A host interface that tells nobody anything: what a component reaches when no host interface
// was set for its player, so a wiring fault costs one error line instead of a crash, and never
// reaches a host by a way nobody chose.
class SilentNativeInterface final : public INativeInterface {
public:
    void CloseRoom(const std::string&) override {}
    void SendArTexture(std::vector<uint8_t>&&, int32_t, int32_t, int32_t, const std::string&,
                       const std::string&, const std::string&) override {}
    void OnOrrinLoaded(const TranslationStrings&) override {}
    void ShowCatalogForWallItem(const std::string&, const std::string&, bool,
                                const std::string&) override {}
    void CloseCatalog() override {}
    void SwitchToStaticScan() override {}
    void ToggleHelpMessage(const std::string&, bool) override {}
    void SendAnalyticsEvent(const std::string&) override {}
    void SendCornerDetectionTexture(std::vector<uint8_t>&&, int32_t, int32_t, int32_t,
                                    const std::string&, const std::string&, const std::string&,
                                    const std::string&, const std::string&) override {}
    void OnBeforeAddingCorner(double, double, double, double, double, double, int32_t) override {}
    void OnAddCornerClick() override {}
    void OnAddDoorClick() override {}
    void OnUndoCornerClick() override {}
    void SendSensorCaptureTexture(std::vector<uint8_t>&&, int32_t) override {}
};

}  // namespace orrin
