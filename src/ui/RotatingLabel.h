#pragma once

#include "platform/scene/Component.h"

namespace orrin {

// A label of the 3D overlay that turns slowly about the vertical, 10 degrees a second.
class RotatingLabel : public platform::Component {
public:
    static constexpr float DEGREES_PER_SECOND = 10.0f;

protected:
    // After the frame's updates, so it turns from wherever they placed it.
    void LateUpdate() override;
};

}  // namespace orrin
