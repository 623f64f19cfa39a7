#pragma once

#include <memory>
#include <string_view>

#include "bridge/INativeInterface.h"
#include "bridge/NativeInterface.h"
#include "bridge/Singleton.h"
#include "capture/CaptureState.h"

namespace orrin {

// The AR capture's state machine. So far: the entry for the host's translations and for the
// closing of host-side help.
class CaptureProcessManager : public Veranto::Tools::Singleton<CaptureProcessManager> {
public:
    // The host's texts: a bare JSON object of key to text.
    void OnTranslationsReady(std::string_view json);
    // The host closed its own help (message type 4).
    void OnHelpMessageClosed();
    void FinishCapture();
    void OnExitClick();

    CaptureState CurrentCaptureState = CaptureState::Init;
    // Made with the component and shared with the components that ask for a host interface.
    std::shared_ptr<INativeInterface> NativeInterface = std::make_shared<orrin::NativeInterface>();

protected:
    void Awake() override;
};

}  // namespace orrin
