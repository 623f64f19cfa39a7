#pragma once

#include <string_view>

#include "bridge/Singleton.h"

namespace orrin {

// The AR capture's state machine. So far: the entry for the host's translations and for the
// closing of host-side help.
class CaptureProcessManager : public Veranto::Tools::Singleton<CaptureProcessManager> {
public:
    // The host's texts: a bare JSON object of key to text.
    void OnTranslationsReady(std::string_view json);
    // The host closed its own help (message type 4).
    void OnHelpMessageClosed();

protected:
    void Awake() override;
};

}  // namespace orrin
