#include "ar/ArCoachingOverlay.h"

namespace orrin::ar {

void ArCoachingOverlay::ActivateCoaching(bool animated) {
    // A disabled overlay shows nothing, as the platform's own does while its view is off.
    if (!isActiveAndEnabled()) {
        return;
    }
    active_ = true;
    lastChangeAnimated_ = animated;
}

void ArCoachingOverlay::DisableCoaching(bool animated) {
    active_ = false;
    lastChangeAnimated_ = animated;
}

}  // namespace orrin::ar
