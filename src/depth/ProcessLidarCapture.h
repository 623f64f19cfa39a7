#pragma once

#include "actors/TandorComponent.h"

namespace orrin {

// The depth-sensor corner step. So far: the entries the capture core calls.
class ProcessLidarCapture : public TandorComponent {
public:
    bool IsInWallMode = false;

    void Init();
    void Disable();
    // The corner step placed a corner by hand.
    void OnManualCornerAdded();
    void UndoLastConfirmedWall();
};

}  // namespace orrin
