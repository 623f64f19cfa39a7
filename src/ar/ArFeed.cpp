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
    ArCaptureObjects capture;
    platform::Ref<DeviceCameraManager> deviceCameras;
};

// The Attach overloads write this struct and the feed calls read it, so ArFeed itself holds no
// state.
FeedTargets& Targets(platform::Player& player) {
    return player.Statics<FeedTargets>();
}

// The target while its object is active in the hierarchy, else nullptr.
template <class T>
T* Active(const platform::Ref<T>& target) {
    // This tests the object's place in the hierarchy, not the component's enabled flag. A disabled
    // manager on an active object is still called and decides for itself, as ArPlaneManager does
    // to keep applying removals.
    T* component = target.get();
    return component != nullptr && component->gameObject().activeInHierarchy() ? component
                                                                               : nullptr;
}

// The AR object of the loaded scene, or nullptr when the scene has no active AR session (the
// first scene and the sensor capture scene): their feed calls are dropped.
template <class T>
T* SessionObject(platform::Player& player, platform::Ref<T> ArCaptureObjects::*target) {
    // The member pointer picks which reference to read, so one function can put the session test
    // before the lookup. An active plane manager beside an inactive session still gives nullptr.
    const ArCaptureObjects& capture = Targets(player).capture;
    if (Active(capture.session) == nullptr) {
        return nullptr;
    }
    return Active(capture.*target);
}

}  // namespace

void ArFeed::Attach(platform::Player& player, const ArCaptureObjects& objects) {
    // Only the capture half is replaced; deviceCameras keeps its value and reads as none once its
    // object is destroyed.
    Targets(player).capture = objects;
}

void ArFeed::Attach(platform::Player& player, DeviceCameraManager& deviceCameras) {
    Targets(player).deviceCameras = &deviceCameras;
}

void ArFeed::CameraPose(platform::Player& player, const platform::Pose& pose) {
    ArSessionOrigin* origin = SessionObject(player, &ArCaptureObjects::origin);
    // The pose is dropped when the session, the origin or the origin's camera object is missing.
    platform::SceneObject* camera = origin != nullptr ? origin->CameraObject.get() : nullptr;
    if (camera != nullptr) {
        // The camera hangs under the origin, but the host's pose is a world pose.
        camera->transform().SetPositionAndRotation(pose.position, pose.rotation);
    }
}

void ArFeed::Intrinsics(platform::Player& player, const CameraIntrinsics& intrinsics) {
    if (ArCameraManager* manager = SessionObject(player, &ArCaptureObjects::cameraManager)) {
        manager->OnIntrinsics(intrinsics);
    }
}

bool ArFeed::WantsCpuImage(platform::Player& player) {
    const ArCameraManager* manager = SessionObject(player, &ArCaptureObjects::cameraManager);
    return manager != nullptr && manager->WantsCpuImage();
}

bool ArFeed::WantsDepth(platform::Player& player) {
    const ArOcclusionManager* manager = SessionObject(player, &ArCaptureObjects::occlusionManager);
    return manager != nullptr && manager->WantsDepth();
}

void ArFeed::Tracking(platform::Player& player, TrackingState state) {
    // The session is itself the target here, so Active alone is enough.
    if (ArSession* session = Active(Targets(player).capture.session)) {
        session->OnTrackingState(state);
    }
}

bool ArFeed::PlanesChanged(platform::Player& player, std::span<const PlaneData> added,
                           std::span<const PlaneData> updated, std::span<const TrackableId> removed,
                           std::string& error) {
    ArPlaneManager* manager = SessionObject(player, &ArCaptureObjects::planeManager);
    if (manager == nullptr) {
        // A dropped report counts as success and leaves error untouched. Its ids are not
        // remembered either, so a later report that updates or removes one of them is refused once
        // a manager does receive it.
        return true;
    }
    return manager->OnPlanesChanged(added, updated, removed, error);
}

void ArFeed::CameraFrame(platform::Player& player, const CameraFrameData& frame) {
    if (ArCameraManager* manager = SessionObject(player, &ArCaptureObjects::cameraManager)) {
        manager->OnFrame(frame);
    }
}

void ArFeed::Depth(platform::Player& player, const platform::ImageView& depth,
                   const platform::ImageView* confidence) {
    if (ArOcclusionManager* manager = SessionObject(player, &ArCaptureObjects::occlusionManager)) {
        manager->OnDepth(depth, confidence);
    }
}

void ArFeed::PointCloud(platform::Player& player, TrackableId id,
                        std::span<const platform::Vec3> positions) {
    if (ArPointCloudManager* manager =
            SessionObject(player, &ArCaptureObjects::pointCloudManager)) {
        manager->OnPointCloud(id, positions);
    }
}

void ArFeed::DeviceCameraFrame(platform::Player& player, std::string_view deviceName,
                               bool frontFacing, const platform::ImageView& image) {
    // No session is asked for, since the scene with device cameras has none.
    if (DeviceCameraManager* manager = Active(Targets(player).deviceCameras)) {
        manager->OnFrame(deviceName, frontFacing, image);
    }
}

bool ArFeed::HasSession(platform::Player& player) {
    return Active(Targets(player).capture.session) != nullptr;
}

}  // namespace orrin::ar
