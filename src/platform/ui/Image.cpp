/*
 * Limits an image's fill amount to 0 through 1.
 */
#include "platform/ui/Image.h"

namespace orrin::platform {

void Image::SetFillAmount(float value) {
    // Only a NaN differs from itself; the clamp below would store it.
    if (value != value) {
        return;
    }
    fillAmount_ = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

}  // namespace orrin::platform
