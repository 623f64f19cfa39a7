#include "actors/ArObjectFactory.h"

#include <string>

#include "actors/ArUtils.h"
#include "actors/CornerActor.h"
#include "actors/DepthCeiling.h"
#include "actors/DetectedCornerActor.h"
#include "actors/DetectedObjectActor.h"
#include "actors/SceneExtensions.h"
#include "actors/WallActor.h"
#include "bridge/AiConfig.h"
#include "platform/runtime/Player.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace orrin {

using platform::Pose;
using platform::Quat;
using platform::SceneObject;
using platform::Transform;
using platform::Vec3;

namespace {

constexpr const char* kPointsWallName = "pointsWall";
constexpr const char* kDetectedObjectName = "Detected object";
constexpr float kPopInSeconds = 0.15f;
// Below this the depth sensor has not seen a real ceiling; the walls keep their height.
constexpr float kMinCeilingHeight = 2.0f;

}  // namespace

float ArObjectFactory::DepthSensorCeilingHeight() const {
    if (!GetAiConfig().IsLidarPrototypeEnabled) {
        return 0.0f;
    }
    // The sensor capture has no depth planes: its walls keep their own height.
    const DepthCeiling* planes = AiPlaneManager.get();
    return planes != nullptr ? planes->GetCeilingHeight() : 0.0f;
}

SceneObject* ArObjectFactory::InstantiateCorner(Transform& parentTransform, const Pose& pose,
                                                bool enableRippleAim) {
    SceneObject* corner = InstantiateObject(CornerTemplate, parentTransform);
    if (corner == nullptr) {
        return nullptr;
    }
    corner->transform().SetPositionAndRotation(pose.position, pose.rotation);
    if (enableRippleAim) {
        // A missing CornerActor is only noticed when the ripple is asked for, and even then the
        // corner is returned, without its aim set up.
        if (auto* actor = corner->GetComponent<CornerActor>()) {
            actor->SetCornerAsAim();
        } else {
            player().LogError("ArObjectFactory: template " + CornerTemplate +
                              " has no CornerActor");
        }
    }
    return corner;
}

SceneObject* ArObjectFactory::InstantiateWall(Transform& parentTransform, const Pose& pose,
                                              std::string_view name) {
    SceneObject* wall = InstantiateObject(WallTemplate, parentTransform);
    if (wall == nullptr) {
        return nullptr;
    }
    // Only the position of the pose is used; its rotation is ignored and the wall starts
    // unrotated.
    wall->transform().SetPositionAndRotation(pose.position, Quat::identity());
    wall->SetName(std::string(name));
    return wall;
}

DetectedObjectActor* ArObjectFactory::InstantiateDetectedObjectWall(Transform& parent) {
    SceneObject* made = InstantiateObject(DetectedObjectTemplate, parent);
    if (made == nullptr) {
        return nullptr;
    }
    made->transform().SetPositionAndRotation(parent.position(), parent.rotation());
    made->SetName(kDetectedObjectName);
    auto* actor = made->GetComponent<DetectedObjectActor>();
    if (actor == nullptr) {
        player().LogError("ArObjectFactory: template " + DetectedObjectTemplate +
                          " has no DetectedObjectActor");
        made->Destroy();
    }
    // Null when the component was missing, since the branch above destroys the object but does not
    // return.
    return actor;
}

// The marker grows to the template's x scale, which is read before the tween starts it from zero.
// The actor goes into the list as well as back to the caller, so the caller must not add it a
// second time.
DetectedCornerActor* ArObjectFactory::InstantiateDetectedCornerActor(
    Transform& parent, Vec3 position, DetectedCornerList& listCurrentDetectedCorners) {
    SceneObject* made = InstantiateObject(DetectedCornerTemplate, parent);
    if (made == nullptr) {
        return nullptr;
    }
    auto* actor = made->GetComponent<DetectedCornerActor>();
    if (actor == nullptr) {
        player().LogError("ArObjectFactory: template " + DetectedCornerTemplate +
                          " has no DetectedCornerActor");
        made->Destroy();
        return nullptr;
    }
    Transform& marker = made->transform();
    marker.SetPositionAndRotation(position, Quat::identity());
    // Pops in from nothing to the template's own size.
    platform::Tweens::Scale(marker, marker.localScale().x, kPopInSeconds)
        .From(Vec3::zero())
        .SetEase(platform::Ease::OutBack);
    listCurrentDetectedCorners.emplace_back(actor);
    return actor;
}

void ArObjectFactory::CreateWallBetweenTwoCorners(const CornerList& listCorners,
                                                  WallList& listWallActors,
                                                  CornerActor& cornerActor, const Pose& pose,
                                                  Transform& parentTransform,
                                                  const Transform& cameraPosition) {
    if (listCorners.size() < 2) {
        player().LogError("ArObjectFactory: a wall needs two corners, the list holds " +
                          std::to_string(listCorners.size()));
        return;
    }
    // The new corner is already last, so the one before it is second from the end: index 1 in a
    // list of three.
    CornerActor* previous = listCorners[listCorners.size() - 2].get();
    if (previous == nullptr) {
        player().LogError("ArObjectFactory: the corner before the new one no longer exists");
        return;
    }
    const float orientationSign = ArUtils::GetOrientationSign(
        pose, previous->GetPose(), Veranto::Extensions::SceneExtensions::ToPose(cameraPosition));
    // The new corner goes in as origin and the previous one as destination, so a positive sign
    // anchors the wall at the previous corner.
    CreateWallBetweenTwoPoints(listWallActors, parentTransform, cornerActor.transform(),
                               previous->transform(), orientationSign);
}

void ArObjectFactory::CreateWallBetweenTwoPoints(WallList& listWallActors,
                                                 Transform& parentTransform,
                                                 Transform& originCornerTransform,
                                                 Transform& destinationCornerTransform,
                                                 float orientationSign) {
    Transform& anchor = orientationSign > 0.0f ? destinationCornerTransform : originCornerTransform;
    Transform& other = orientationSign > 0.0f ? originCornerTransform : destinationCornerTransform;

    SceneObject* made = InstantiateWall(parentTransform, Pose{anchor.position(), Quat::identity()},
                                        kPointsWallName);
    if (made == nullptr) {
        return;
    }
    auto* wall = made->GetComponent<WallActor>();
    if (wall == nullptr) {
        player().LogError("ArObjectFactory: template " + WallTemplate + " has no WallActor");
        made->Destroy();
        return;
    }
    const float length = Vec3::Distance(anchor.position(), other.position());
    const float ceiling = DepthSensorCeilingHeight();
    if (ceiling > kMinCeilingHeight) {
        wall->SetHeight(ceiling);
    }
    wall->SetDistance(length, other);
    wall->OnWallSet();
    listWallActors.emplace_back(wall);
}

}  // namespace orrin
