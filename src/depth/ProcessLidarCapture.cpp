/*
 * Gives the four entries empty bodies, so calling them leaves IsInWallMode unchanged.
 */
#include "depth/ProcessLidarCapture.h"

namespace orrin {

void ProcessLidarCapture::Init() {}
void ProcessLidarCapture::Disable() {}
void ProcessLidarCapture::OnManualCornerAdded() {}
void ProcessLidarCapture::UndoLastConfirmedWall() {}

}  // namespace orrin
