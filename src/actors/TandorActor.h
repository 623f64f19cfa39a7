#pragma once

#include "actors/TandorComponent.h"
#include "platform/math/Pose.h"
#include "platform/math/Vec3.h"

namespace orrin::platform {
class Transform;
}

namespace orrin {

// A component that stands in the 3D scene at a pose it remembers.
class TandorActor : public TandorComponent {
public:
    // Stores the pose and moves the object to its position; the rotation is only stored.
    virtual void SetPose(const platform::Pose& pose);
    const platform::Pose& GetPose() const { return currentPose; }

    // Lays this object, a unit quad centred on its origin, between two world points, `size`
    // high, its local x along the segment. The quad is turned by a look target: `end` when no
    // transform is given, else that transform, which must lie on the segment's line (walls pass
    // the corner they stretch to); a target off the line turns the quad off the segment.
    void StretchQuad(platform::Vec3 start, platform::Vec3 end, float size,
                     const platform::Transform* cameraTransform);
    // Sets target's local scale while pivot keeps its world position.
    static void ScaleAround(platform::Transform& target, platform::Transform& pivot,
                            platform::Vec3 scale);

    ArCaptureConfig& GetCaptureConfig() const { return GetArConfig(); }

protected:
    // All zero, rotation included, until the first SetPose.
    platform::Pose currentPose{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}};
};

}  // namespace orrin
