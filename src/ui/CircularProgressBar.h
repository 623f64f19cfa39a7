#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"

namespace orrin {

// A progress ring of the interface: a radially filled image.
class CircularProgressBar : public platform::Component {
public:
    // Set in the scene.
    platform::Ref<platform::Image> FillingImage;

    // 0 empty, 1 full (clamped by the image).
    void SetProgress(float progress);
};

}  // namespace orrin
