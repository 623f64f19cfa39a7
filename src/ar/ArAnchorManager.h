#pragma once

#include <vector>

#include "platform/math/Pose.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace orrin::ar {

class ArAnchor;
class ArPlane;

// Makes and removes anchors (the framework's reference points).
class ArAnchorManager : public platform::Component {
public:
    // An anchor at the world pose, attached to the plane: it keeps that pose relative to the
    // plane from now on. nullptr (with an error line) when the plane has been destroyed.
    ArAnchor* AttachAnchor(ArPlane& plane, const platform::Pose& pose);
    // Destroys the anchor's object, and with it everything hung from it. False when it is not
    // one of this manager's live anchors.
    bool RemoveAnchor(ArAnchor& anchor);

    // Live anchors in the order they were made.
    std::vector<ArAnchor*> trackables() const;

private:
    std::vector<platform::Ref<ArAnchor>> anchors_;
};

}  // namespace orrin::ar
