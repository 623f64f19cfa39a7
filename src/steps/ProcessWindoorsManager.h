#pragma once

#include "platform/scene/Component.h"

namespace orrin::platform {
class Transform;
}

namespace orrin {

struct ArDetectionWindowMessage;
struct WallItemCatalogSelection;

// The doors-and-windows step. So far: the two entries the host's messages reach.
class ProcessWindoorsManager : public platform::Component {
public:
    // A detection answer (message type 1), with the floor plane and the capture objects' parent.
    void OnWindoorMessage(const ArDetectionWindowMessage& message,
                          const platform::Transform* primaryPlane,
                          const platform::Transform* captureParent);
    // A symbol choice for the item being edited (message type 2, or the module's catalogue).
    void OnWallItemCatalogSelection(const WallItemCatalogSelection& catalogSelection);
};

}  // namespace orrin
