#pragma once

#include <optional>
#include <vector>

#include "actors/ArObjectFactory.h"
#include "actors/TandorActor.h"
#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace orrin::platform {
class ParticleSystem;
class TweenAnimation;
}  // namespace orrin::platform

namespace orrin {

class CircularProgressBar3D;

// A room corner proposed by the host's recogniser, floating on the floor where it was
// proposed. It glides to better proposals, hides while a placed corner already stands there,
// takes the aim's colour as the aim comes near, and shows the countdown of the automatic add on
// its ring. Marked as closing corner, the same actor shows where the room can be closed.
class DetectedCornerActor : public TandorActor {
    ORRIN_COMPONENT_TYPE(DetectedCornerActor)

public:
    // Set with the template.
    std::vector<platform::Ref<platform::ParticleSystem>> ListColoredParticles;
    platform::Color FarAwayFromAimColor{0.03f, 0.68f, 0.92f, 1.0f};
    platform::Color CloseToAimColor{0.2f, 0.9f, 0.4f, 1.0f};
    platform::Ref<orrin::CircularProgressBar3D> CircularProgressBar;
    float DistanceToDefineFarAway = 5.0f;  // metres
    float MoveAnimationDuration = 0.3f;    // seconds
    // Kept with the template; nothing here plays them.
    platform::Ref<platform::ParticleSystem> CelebrationAnimation;
    platform::Ref<platform::ParticleSystem> AimEnteredAnimation;
    platform::Ref<platform::TweenAnimation> GrabAttentionAnimation;

    // The last position proposed for this corner (the actor may still be gliding to it).
    platform::Vec3 SavedPosition;
    // The floor points of the recogniser's wall-intersection lines for this corner; none when
    // the report had no list.
    std::optional<std::vector<platform::Vec3>> ListCornerIntersections;
    // This actor marks the first corner as the place to close the room.
    bool IsClosingCorner = false;
    bool hasPlayedGrabAttentionAnimation = false;

    // A new proposal: a move below AiConfig.CornerMinDistanceToMove is not made, a long one is
    // a jump, the rest a glide. The proposal is remembered either way, and is no closing mark.
    void SetAiPosition(platform::Vec3 aiCornerPosition);
    void SetAsClosingCorner();
    // Tints the particles by the aim's floor distance to it (|dx| + |dz|), and fills the ring
    // again once the aim is outside the corner's circle.
    void SetDistanceToAimCorner(float distance);
    // The ring shows timeBeforeAutoAddingCorner / totalTime of a full turn.
    void SetAddCornerProgress(float timeBeforeAutoAddingCorner, float totalTime);
    // Hidden while a placed corner stands closer than AiConfig.CornerTooCloseToAnother on the
    // floor (|dx| + |dz|, strictly), shown otherwise.
    void CheckForCloseCorners(const CornerList& listCorners);
    // The proposal was taken: the actor goes, unless it is hidden, which leaves it untouched.
    void OnDetectedCornerUsed();
    // The countdown of the automatic add starts on this corner.
    void OnAimEntered();
    // Copied into the list this actor keeps, so reports reuse its room; none clears it.
    void SetListCornerIntersections(const std::vector<platform::Vec3>* listIntersections);
    // |dx| + |dz| to the position is below AiConfig.CornerMinDistanceToMove.
    bool IsCloseToPosition(platform::Vec3 position) const;

    // The colour the particles take at that distance from the aim.
    platform::Color ColorAtDistance(float distance) const;

private:
    // The glide to the last proposal, while it runs.
    platform::Tween moveTween_;
};

}  // namespace orrin
