#include "ar/ArFeed.h"

#include <string>

#include "ar/ArCameraManager.h"
#include "ar/ArOcclusionManager.h"
#include "ar/ArPlaneManager.h"
#include "ar/ArPointCloudManager.h"
#include "ar/ArSceneObjects.h"
#include "ar/ArSession.h"
#include "ar/ArSessionOrigin.h"
#include "ar/DeviceCameraManager.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Ref.h"

namespace orrin::ar {

namespace {

// What the loaded scene attached. Weak references: a destroyed object reads as none at once.
struct FeedTargets {
    platform::Ref<ArSession> session;
    platform::Ref<ArSessionOrigin> origin;
    platform::Ref<ArCameraManager> cameraManager;
    platform::Ref<ArPlaneManager> planeManager;
    platform::Ref<ArOcclusionManager> occlusionManager;
    platform::Ref<ArPointCloudManager> pointCloudManager;
    platform::Ref<DeviceCameraManager> deviceCameras;
};

FeedTargets& Targets(platform::Player& player) {
    return player.Statics<FeedTargets>();
}

// The target while its object is active in the hierarchy, else nullptr.
template <class T>
T* Active(const platform::Ref<T>& target) {
    T* component = target.get();
    return component != nullptr && component->gameObject().activeInHierarchy() ? component
                                                                               : nullptr;
}

// The AR object of the loaded scene, or nullptr when the scene has no active AR session (the
// first scene and the sensor capture scene): their feed calls are dropped.
template <class T>
T* SessionObject(platform::Player& player, platform::Ref<T> FeedTargets::*target) {
    const FeedTargets& targets = Targets(player);
    if (Active(targets.session) == nullptr) {
        return nullptr;
    }
    return Active(targets.*target);
}

}  // namespace

void ArFeed::Attach(platform::Player& player, const ArCaptureObjects& objects) {
    FeedTargets& targets = Targets(player);
    targets.session = objects.session;
    targets.origin = objects.origin;
    targets.cameraManager = objects.cameraManager;
    targets.planeManager = objects.planeManager;
    targets.occlusionManager = objects.occlusionManager;
    targets.pointCloudManager = objects.pointCloudManager;
}

void ArFeed::Attach(platform::Player& player, DeviceCameraManager& deviceCameras) {
    Targets(player).deviceCameras = &deviceCameras;
}

void ArFeed::CameraPose(platform::Player& player, const platform::Pose& pose) {
    ArSessionOrigin* origin = SessionObject(player, &FeedTargets::origin);
    platform::SceneObject* camera = origin != nullptr ? origin->CameraObject.get() : nullptr;
    if (camera != nullptr) {
        // The camera hangs under the origin, but the host's pose is a world pose.
        camera->transform().SetPositionAndRotation(pose.position, pose.rotation);
    }
}

void ArFeed::Intrinsics(platform::Player& player, const CameraIntrinsics& intrinsics) {
    if (ArCameraManager* manager = SessionObject(player, &FeedTargets::cameraManager)) {
        manager->OnIntrinsics(intrinsics);
    }
}

void ArFeed::Tracking(platform::Player& player, TrackingState state) {
    if (ArSession* session = Active(Targets(player).session)) {
        session->OnTrackingState(state);
    }
}

bool ArFeed::PlanesChanged(platform::Player& player, std::span<const PlaneData> added,
                           std::span<const PlaneData> updated, std::span<const TrackableId> removed,
                           std::string& error) {
    ArPlaneManager* manager = SessionObject(player, &FeedTargets::planeManager);
    if (manager == nullptr) {
        return true;
    }
    return manager->OnPlanesChanged(added, updated, removed, error);
}

void ArFeed::CameraFrame(platform::Player& player, const CameraFrameData& frame) {
    if (ArCameraManager* manager = SessionObject(player, &FeedTargets::cameraManager)) {
        manager->OnFrame(frame);
    }
}

void ArFeed::Depth(platform::Player& player, const platform::ImageView& depth,
                   const platform::ImageView* confidence) {
    if (ArOcclusionManager* manager = SessionObject(player, &FeedTargets::occlusionManager)) {
        manager->OnDepth(depth, confidence);
    }
}

void ArFeed::PointCloud(platform::Player& player, TrackableId id,
                        std::span<const platform::Vec3> positions) {
    if (ArPointCloudManager* manager = SessionObject(player, &FeedTargets::pointCloudManager)) {
        manager->OnPointCloud(id, positions);
    }
}

void ArFeed::DeviceCameraFrame(platform::Player& player, std::string_view deviceName,
                               bool frontFacing, const platform::ImageView& image) {
    if (DeviceCameraManager* manager = Active(Targets(player).deviceCameras)) {
        manager->OnFrame(deviceName, frontFacing, image);
    }
}

bool ArFeed::HasSession(platform::Player& player) {
    return Active(Targets(player).session) != nullptr;
}

}  // namespace orrin::ar
