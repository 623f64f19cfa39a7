#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "actors/TandorComponent.h"
#include "platform/math/Pose.h"
#include "platform/scene/Ref.h"

namespace orrin::platform {
class SceneObject;
class Transform;
}  // namespace orrin::platform

namespace orrin {

class CornerActor;
class DepthCeiling;
class DetectedCornerActor;
class DetectedObjectActor;
class WallActor;

using CornerList = std::vector<platform::Ref<CornerActor>>;
using WallList = std::vector<platform::Ref<WallActor>>;
using DetectedCornerList = std::vector<platform::Ref<DetectedCornerActor>>;

// The one place corner, wall and detected actors are made from their templates. It owns
// nothing it makes: the caller keeps the actor.
class ArObjectFactory : public TandorComponent {
public:
    // Template names, set with the scene.
    std::string CornerTemplate = "Corner";
    std::string WallTemplate = "Wall";
    std::string DetectedObjectTemplate = "DetectedObject";
    std::string DetectedCornerTemplate = "DetectedCorner";
    // The depth sensor's planes, whose ceiling new walls take; set with the AR capture scene.
    platform::Ref<DepthCeiling> AiPlaneManager;

    platform::SceneObject* InstantiateCorner(platform::Transform& parentTransform,
                                             const platform::Pose& pose, bool enableRippleAim);
    platform::SceneObject* InstantiateWall(platform::Transform& parentTransform,
                                           const platform::Pose& pose, std::string_view name);
    DetectedObjectActor* InstantiateDetectedObjectWall(platform::Transform& parent);
    DetectedCornerActor* InstantiateDetectedCornerActor(
        platform::Transform& parent, platform::Vec3 position,
        DetectedCornerList& listCurrentDetectedCorners);
    // The wall from the corner before cornerActor to cornerActor; cornerActor is already the
    // last entry of listCorners.
    void CreateWallBetweenTwoCorners(const CornerList& listCorners, WallList& listWallActors,
                                     CornerActor& cornerActor, const platform::Pose& pose,
                                     platform::Transform& parentTransform,
                                     const platform::Transform& cameraPosition);
    void CreateWallBetweenTwoPoints(WallList& listWallActors, platform::Transform& parentTransform,
                                    platform::Transform& originCornerTransform,
                                    platform::Transform& destinationCornerTransform,
                                    float orientationSign);

private:
    // The ceiling found by the depth sensor when its capture is on; 0 otherwise.
    float DepthSensorCeilingHeight() const;
};

}  // namespace orrin
