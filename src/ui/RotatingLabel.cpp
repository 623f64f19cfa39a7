/*
 * Scales the turn by the frame time, so the speed is the same at any frame rate: 0.02 s adds 0.2
 * degrees.
 */
#include "ui/RotatingLabel.h"

#include "platform/runtime/Player.h"
#include "platform/scene/Transform.h"

namespace orrin {

void RotatingLabel::LateUpdate() {
    const float turn = DEGREES_PER_SECOND * player().deltaTime();
    transform().SetEulerAngles(transform().eulerAngles() + platform::Vec3{0.0f, turn, 0.0f});
}

}  // namespace orrin
