#include "bridge/CircularProgressBar3D.h"

#include <cmath>

#include "platform/runtime/Player.h"

namespace orrin {

void CircularProgressBar3D::SetProgress(float currentProgress, float total) {
    if (!Renderer) {
        player().LogError("CircularProgressBar3D on " + name() + " has no renderer");
        return;
    }
    const float share = currentProgress / total;
    if (!std::isfinite(share)) {
        player().LogError("CircularProgressBar3D on " + name() +
                          ": the progress over the total is not a number");
        return;
    }
    Renderer->material()->SetFloat(ARC_PROPERTY, 360.0f - (1.0f - share) * 360.0f);
}

}  // namespace orrin
