/*
 * Hides or shows a detected marker by how near it lies to the placed corners, and destroys it once
 * it has been used.
 */
#include "actors/DetectedCornerActor.h"

#include <cmath>

#include "actors/CornerActor.h"
#include "bridge/AiConfig.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace orrin {

using platform::Vec3;

namespace {

float FloorDistance(Vec3 a, Vec3 b) {
    // Adds the x and z gaps instead of taking the straight line: gaps of 0.3 and 0.4 give 0.7, not
    // 0.5. Height is ignored.
    return std::fabs(a.x - b.x) + std::fabs(a.z - b.z);
}

}  // namespace

void DetectedCornerActor::SetAsClosingCorner() {
    IsClosingCorner = true;
}

void DetectedCornerActor::SetDistanceToAimCorner(float /*distance*/) {
    // The particle tint by distance comes with the actor's effects.
}

void DetectedCornerActor::CheckForCloseCorners(const CornerList& listCorners) {
    const float tooClose = GetAiConfig().CornerTooCloseToAnother;
    const Vec3 own = transform().position();
    bool isCovered = false;
    for (const platform::Ref<CornerActor>& corner : listCorners) {
        if (const CornerActor* placed = corner.get();
            placed != nullptr && FloorDistance(placed->transform().position(), own) < tooClose) {
            isCovered = true;
            break;
        }
    }
    // This also shows the marker again once no corner is too close; corners that no longer exist
    // do not count.
    gameObject().SetActive(!isCovered);
}

void DetectedCornerActor::OnDetectedCornerUsed() {
    // A hidden marker is left in place.
    if (gameObject().activeSelf()) {
        gameObject().Destroy();
    }
}

}  // namespace orrin
