#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace orrin {

// A full-screen flash that confirms a photo: the image's colour goes from OriginColor to
// DestinationColor over AnimationDuration, slow at first and fast at the end.
class Flash : public platform::Component {
    ORRIN_COMPONENT_TYPE(Flash)

public:
    // Set with the scene.
    platform::Ref<platform::Image> FlashImage;
    float AnimationDuration = 0.5f;
    platform::Color OriginColor{1.0f, 1.0f, 1.0f, 1.0f};
    platform::Color DestinationColor{1.0f, 1.0f, 1.0f, 0.0f};

    // Starts the flash again from its origin colour, replacing one still running.
    void StartFlash();

private:
    platform::Tween tween_;
};

}  // namespace orrin
