#pragma once

#include <string_view>

#include "bridge/Singleton.h"
#include "platform/scene/Ref.h"

namespace orrin {

class ArManager;
class SensorCaptureManager;

// The capture scenes' entry for typed host messages: it hands each to the controller of the
// scene that is loaded — the AR controller, or the sensor capture controller.
class ArNativeMessageReceiver : public Veranto::Tools::Singleton<ArNativeMessageReceiver> {
public:
    // Set with the scene: the controller of the scene's own capture, the other left empty.
    platform::Ref<orrin::ArManager> ArManager;
    platform::Ref<orrin::SensorCaptureManager> SensorCaptureManager;

    // Routes a host message to the scene's capture controller. Unreadable when the text (or the
    // record its type names) cannot be read.
    platform::OperationResult OnNativeMessageReceived(std::string_view message);

protected:
    void Awake() override;
};

}  // namespace orrin
