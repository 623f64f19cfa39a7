#pragma once

#include <string_view>

#include "bridge/Singleton.h"

namespace orrin {

// The capture scenes' entry for typed host messages: it hands each to the controller of the
// scene that is loaded — the AR controller, or the sensor capture controller.
class ArNativeMessageReceiver : public Veranto::Tools::Singleton<ArNativeMessageReceiver> {
public:
    void OnNativeMessageReceived(std::string_view message);

protected:
    void Awake() override;
};

}  // namespace orrin
