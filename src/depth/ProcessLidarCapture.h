#pragma once

#include "capture/LidarCornerStep.h"

namespace orrin {

// The depth-sensor corner step. So far: the entries the capture core calls.
class ProcessLidarCapture : public LidarCornerStep {
    ORRIN_COMPONENT_TYPE(ProcessLidarCapture)

public:
    bool IsInWallMode = false;

    void Init();
    void Disable();
    // The corner step placed a corner by hand.
    void OnManualCornerAdded();
    void UndoLastConfirmedWall() override;
};

}  // namespace orrin
