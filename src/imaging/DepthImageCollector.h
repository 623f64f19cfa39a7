#pragma once

#include "actors/TandorComponent.h"

namespace orrin {

// Depth and confidence images of the depth sensor. So far: the scene's reference to it.
class DepthImageCollector : public TandorComponent {};

}  // namespace orrin
