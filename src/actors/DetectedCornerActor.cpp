#include "actors/DetectedCornerActor.h"

#include <algorithm>
#include <cmath>

#include "actors/CornerActor.h"
#include "bridge/AiConfig.h"
#include "bridge/CircularProgressBar3D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace orrin {

using platform::Color;
using platform::Vec3;

namespace {

float FloorDistance(Vec3 a, Vec3 b) {
    // Adds the x and z gaps instead of taking the straight line: gaps of 0.3 and 0.4 give 0.7, not
    // 0.5. Height is ignored.
    return std::fabs(a.x - b.x) + std::fabs(a.z - b.z);
}

}  // namespace

void DetectedCornerActor::SetAiPosition(Vec3 aiCornerPosition) {
    const AiConfig& ai = GetAiConfig();
    platform::Transform& own = transform();
    const float distance = Vec3::Distance(own.position(), aiCornerPosition);
    if (distance >= ai.CornerMinDistanceToMove) {
        // A glide still on its way is replaced: the position has one driver at a time.
        moveTween_.Kill();
        if (distance > ai.CornerMaxDistanceToAnimate || !(MoveAnimationDuration > 0.0f)) {
            own.SetPosition(aiCornerPosition);
        } else {
            moveTween_ = platform::Tweens::Move(own, aiCornerPosition, MoveAnimationDuration)
                             .SetEase(platform::Ease::OutCirc);
        }
        SetAddCornerProgress(1.0f, 1.0f);
        hasPlayedGrabAttentionAnimation = false;
    }
    SavedPosition = aiCornerPosition;
    IsClosingCorner = false;
}

void DetectedCornerActor::SetAsClosingCorner() {
    IsClosingCorner = true;
}

Color DetectedCornerActor::ColorAtDistance(float distance) const {
    const float weight = DistanceToDefineFarAway > 0.0f
                             ? std::clamp(1.0f - distance / DistanceToDefineFarAway, 0.0f, 1.0f)
                             : (distance <= 0.0f ? 1.0f : 0.0f);
    return Color::Lerp(FarAwayFromAimColor, CloseToAimColor, weight);
}

void DetectedCornerActor::SetDistanceToAimCorner(float distance) {
    if (!std::isfinite(distance)) {
        return;  // no aim to measure from
    }
    const Color blend = ColorAtDistance(distance);
    for (const platform::Ref<platform::ParticleSystem>& particles : ListColoredParticles) {
        if (platform::ParticleSystem* live = particles.get()) {
            live->startColor = Color{blend.r, blend.g, blend.b, live->startColor.a};
        }
    }
    if (distance > transform().localScale().x) {
        SetAddCornerProgress(1.0f, 1.0f);
    }
}

void DetectedCornerActor::SetAddCornerProgress(float timeBeforeAutoAddingCorner, float totalTime) {
    // The ring is the template's; a marker without one shows no countdown.
    if (CircularProgressBar3D* ring = CircularProgressBar.get()) {
        ring->SetProgress(timeBeforeAutoAddingCorner, totalTime);
    }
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

void DetectedCornerActor::OnAimEntered() {}

void DetectedCornerActor::SetListCornerIntersections(const std::vector<Vec3>* listIntersections) {
    if (listIntersections == nullptr) {
        ListCornerIntersections.reset();
        return;
    }
    if (!ListCornerIntersections) {
        ListCornerIntersections.emplace();
    }
    ListCornerIntersections->assign(listIntersections->begin(), listIntersections->end());
}

bool DetectedCornerActor::IsCloseToPosition(Vec3 position) const {
    return FloorDistance(transform().position(), position) < GetAiConfig().CornerMinDistanceToMove;
}

}  // namespace orrin
