#pragma once

#include "platform/scene/Component.h"

namespace orrin {

// Camera frames to the host's recognisers. So far: the scene's reference to it.
class ARCapturer : public platform::Component {};

}  // namespace orrin
