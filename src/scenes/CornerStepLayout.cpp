#include "scenes/CornerStepLayout.h"

#include "steps/ProcessCaptureManager.h"

namespace orrin {

void CornerStepLayout::Build(platform::Scene&, ProcessCaptureManager&, platform::SceneObject&) {}

}  // namespace orrin
