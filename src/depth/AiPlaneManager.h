#pragma once

#include <optional>

#include "capture/DepthPlanes.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Ref.h"

namespace orrin {

class LidarPlaneActor;

// Walls, floor and ceiling from the depth sensor's classified planes. So far: what the corner
// capture asks of it, answered as on a device that has found nothing yet.
class AiPlaneManager : public DepthPlanes {
public:
    // The first plane classified as ceiling; none until one is found.
    platform::Ref<LidarPlaneActor> CeilingPlane;

    // Metres above the floor; 0 without a ceiling.
    float GetCeilingHeight() const override;
    bool HasCeilingPlane() const override;
    // The wall a second aim wall runs along; none until walls are confirmed.
    LidarPlaneActor* GetLidarPlaneActorForDoubleCorners() const;
    std::optional<platform::Vec3> WallNormalForDoubleCorners() const override;
};

}  // namespace orrin
