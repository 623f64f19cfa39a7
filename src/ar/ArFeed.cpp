#include "ar/ArFeed.h"

#include <string>

#include "ar/ArCameraManager.h"
#include "ar/ArOcclusionManager.h"
#include "ar/ArPlaneManager.h"
#include "ar/ArPointCloudManager.h"
#include "ar/ArSession.h"
#include "ar/ArSessionOrigin.h"
#include "ar/DeviceCameraManager.h"
#include "platform/runtime/Player.h"

namespace orrin::ar {

namespace {

// The AR object of type T of the loaded scene, or nullptr when the scene has no AR session (the
// first scene and the sensor capture scene): their feed calls are dropped.
template <class T>
T* SessionObject(platform::Player& player) {
    if (player.FindObjectOfType<ArSession>() == nullptr) {
        return nullptr;
    }
    return player.FindObjectOfType<T>();
}

}  // namespace

void ArFeed::CameraPose(platform::Player& player, const platform::Pose& pose) {
    ArSessionOrigin* origin = SessionObject<ArSessionOrigin>(player);
    platform::SceneObject* camera = origin != nullptr ? origin->CameraObject.get() : nullptr;
    if (camera != nullptr) {
        // The camera hangs under the origin, but the host's pose is a world pose.
        camera->transform().SetPositionAndRotation(pose.position, pose.rotation);
    }
}

void ArFeed::Intrinsics(platform::Player& player, const CameraIntrinsics& intrinsics) {
    if (ArCameraManager* manager = SessionObject<ArCameraManager>(player)) {
        manager->OnIntrinsics(intrinsics);
    }
}

void ArFeed::Tracking(platform::Player& player, TrackingState state) {
    if (ArSession* session = player.FindObjectOfType<ArSession>()) {
        session->OnTrackingState(state);
    }
}

bool ArFeed::PlanesChanged(platform::Player& player, std::span<const PlaneData> added,
                           std::span<const PlaneData> updated, std::span<const TrackableId> removed,
                           std::string& error) {
    ArPlaneManager* manager = SessionObject<ArPlaneManager>(player);
    if (manager == nullptr) {
        return true;
    }
    return manager->OnPlanesChanged(added, updated, removed, error);
}

void ArFeed::CameraFrame(platform::Player& player, const CameraFrameData& frame) {
    if (ArCameraManager* manager = SessionObject<ArCameraManager>(player)) {
        manager->OnFrame(frame);
    }
}

void ArFeed::Depth(platform::Player& player, const platform::ImageView& depth,
                   const platform::ImageView* confidence) {
    if (ArOcclusionManager* manager = SessionObject<ArOcclusionManager>(player)) {
        manager->OnDepth(depth, confidence);
    }
}

void ArFeed::PointCloud(platform::Player& player, TrackableId id,
                        std::span<const platform::Vec3> positions) {
    if (ArPointCloudManager* manager = SessionObject<ArPointCloudManager>(player)) {
        manager->OnPointCloud(id, positions);
    }
}

void ArFeed::DeviceCameraFrame(platform::Player& player, std::string_view deviceName,
                               bool frontFacing, const platform::ImageView& image) {
    if (DeviceCameraManager* manager = player.FindObjectOfType<DeviceCameraManager>()) {
        manager->OnFrame(deviceName, frontFacing, image);
    }
}

bool ArFeed::HasSession(platform::Player& player) {
    return player.FindObjectOfType<ArSession>() != nullptr;
}

}  // namespace orrin::ar
