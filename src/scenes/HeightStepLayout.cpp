#include "scenes/HeightStepLayout.h"

#include "steps/ProcessSetHeightManager.h"

namespace orrin {

void HeightStepLayout::Build(platform::Scene&, ProcessSetHeightManager&, platform::SceneObject&) {}

}  // namespace orrin
