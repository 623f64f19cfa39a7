#pragma once

#include "actors/TandorComponent.h"

namespace orrin {

// The corner step. So far: the entries the capture core calls; its buttons, help and first-use
// flow come with the step.
class ProcessCaptureManager : public TandorComponent {
public:
    // Runs each time the Corners state begins, after the step's object is activated.
    void Init();
    // Shows or hides the close-room button.
    void CanCloseRoom(bool canCloseRoom);
    void HideFirstUsePopup();
    void Disable();

    bool isCloseRoomButtonShown() const { return closeRoomButtonShown; }

private:
    bool closeRoomButtonShown = false;
};

}  // namespace orrin
