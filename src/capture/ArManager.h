#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "bridge/ArCaptureConfig.h"
#include "bridge/NativeInterface.h"
#include "bridge/Singleton.h"
#include "bridge/messages/AiDetectedCornerMessage.h"
#include "bridge/messages/NativeMessage.h"
#include "capture/CaptureCornerAttribute.h"
#include "platform/scene/Ref.h"

namespace orrin::platform {
class JsonDocument;
class Transform;
}  // namespace orrin::platform

namespace orrin {

class AiPlaneManager;
class ProcessWindoorsManager;

// The AR capture's controller. So far: the AR scene's message dispatcher and its configuration
// entry; the capture itself joins it step by step.
class ArManager : public Veranto::Tools::Singleton<ArManager> {
public:
    // Set with the scene.
    platform::Ref<ProcessWindoorsManager> WindoorsManager;
    platform::Ref<orrin::AiPlaneManager> AiPlaneManager;

    int GetCornersCount() const;
    // Each placed corner's record, in placement order.
    std::vector<CaptureCornerAttribute> GetCornerAttributes() const;

    // The AR dispatcher: probes the parsed text, logs it on screen and acts by type. Returns the
    // probe, or none when the text could not be read (one error line, nothing else done).
    std::optional<NativeMessage> OnNativeMessageReceived(const platform::JsonDocument& document,
                                                         std::string_view text);
    // Only "IsUsingUsElecticalSymbols" is read; the type is not looked at.
    void OnConfigMessageReceived(std::string_view message);
    // Type 5: the host recogniser's corners for one frame.
    void OnCornerDetectionMessage(const platform::JsonDocument& document);
    void Log(std::string_view text);

    const std::shared_ptr<ArCaptureConfig>& captureConfig() const { return ArCaptureConfig_; }

protected:
    // Replaces the singleton's registration: the AR controller is found by lookup.
    void Awake() override;

private:
    std::shared_ptr<ArCaptureConfig> ArCaptureConfig_;
    NativeInterface nativeInterface;
    // Reused from frame to frame: corner reports arrive every two seconds.
    AiDetectedCornerMessage cornerMessage_;
};

}  // namespace orrin
