#include "scenes/InitStepLayout.h"

#include "steps/ProcessInitManager.h"

namespace orrin {

void InitStepLayout::Build(platform::Scene&, ProcessInitManager&, platform::SceneObject&) {}

}  // namespace orrin
