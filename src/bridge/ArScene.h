#pragma once

#include "platform/scene/Component.h"

namespace orrin {

// Marks the AR capture scene; it has no behaviour of its own.
class ArScene : public platform::Component {};

}  // namespace orrin
