/*
 * Passes a progress value to the filling image after refusing NaN, which has no place in a range;
 * infinities go through to the image's clamp.
 */
#include "ui/CircularProgressBar.h"

#include <cmath>

#include "platform/runtime/Player.h"

namespace orrin {

void CircularProgressBar::SetProgress(float progress) {
    if (!FillingImage) {
        player().LogError("CircularProgressBar on " + name() + " has no filling image");
        return;
    }
    if (std::isnan(progress)) {
        player().LogError("CircularProgressBar on " + name() + ": the progress is not a number");
        return;
    }
    FillingImage->SetFillAmount(progress);
}

}  // namespace orrin
