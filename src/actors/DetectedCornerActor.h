#pragma once

#include "actors/ArObjectFactory.h"
#include "actors/TandorActor.h"

namespace orrin {

// A room corner proposed by the host's recogniser, floating on the floor where it was
// proposed. Marked as closing corner, the same actor shows where the room can be closed.
class DetectedCornerActor : public TandorActor {
    ORRIN_COMPONENT_TYPE(DetectedCornerActor)

public:
    // This actor marks the first corner as the place to close the room.
    bool IsClosingCorner = false;

    void SetAsClosingCorner();
    // Tints the actor by the aim's floor distance to it (|dx| + |dz|).
    void SetDistanceToAimCorner(float distance);
    // Hidden while a placed corner stands closer than AiConfig.CornerTooCloseToAnother on the
    // floor (|dx| + |dz|, strictly), shown otherwise.
    void CheckForCloseCorners(const CornerList& listCorners);
    // The proposal was taken: the actor goes, unless it is hidden, which leaves it untouched.
    void OnDetectedCornerUsed();
};

}  // namespace orrin
