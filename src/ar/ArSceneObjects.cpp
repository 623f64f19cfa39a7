/*
 * Assembles the AR components of the two capture scenes and connects them to the feed that
 * delivers the host's data. Each function creates its objects, adds the components and only then
 * attaches them to the scene's player through ArFeed. The AR capture variant works on an origin
 * and a camera that the caller already has and gives back references to what it added.
 */
#include "ar/ArSceneObjects.h"

#include "ar/ArAnchorManager.h"
#include "ar/ArCameraManager.h"
#include "ar/ArCoachingOverlay.h"
#include "ar/ArFeed.h"
#include "ar/ArOcclusionManager.h"
#include "ar/ArPlaneManager.h"
#include "ar/ArPointCloudManager.h"
#include "ar/ArRaycastManager.h"
#include "ar/ArSession.h"
#include "ar/ArSessionOrigin.h"
#include "ar/DeviceCameraManager.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Player.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace orrin::ar {

ArCaptureObjects ArSceneObjects::AddToArCapture(platform::Scene& scene,
                                                platform::SceneObject& origin,
                                                platform::SceneObject& camera) {
    ArCaptureObjects objects;
    platform::SceneObject& sessionObject = scene.CreateObject("AR Session");
    objects.session = &sessionObject.AddComponent<ArSession>();
    // Without the overlay the coachingOverlay reference stays empty, so users of the result must
    // check it.
    if (scene.player().settings().hasCoachingOverlay) {
        objects.coachingOverlay = &sessionObject.AddComponent<ArCoachingOverlay>();
    }

    ArSessionOrigin& sessionOrigin = origin.AddComponent<ArSessionOrigin>();
    // ArSessionOrigin::camera() resolves through this reference, and screen-point raycasts get
    // their camera from there.
    sessionOrigin.CameraObject = &camera;
    objects.origin = &sessionOrigin;
    objects.planeManager = &origin.AddComponent<ArPlaneManager>();
    objects.raycastManager = &origin.AddComponent<ArRaycastManager>();
    objects.anchorManager = &origin.AddComponent<ArAnchorManager>();
    objects.pointCloudManager = &origin.AddComponent<ArPointCloudManager>();

    // An existing camera is kept with its settings rather than joined by a second one.
    if (camera.GetComponent<platform::Camera>() == nullptr) {
        camera.AddComponent<platform::Camera>();
    }
    objects.cameraManager = &camera.AddComponent<ArCameraManager>();
    objects.occlusionManager = &camera.AddComponent<ArOcclusionManager>();
    // Last, since the feed receives the references gathered above.
    ArFeed::Attach(scene.player(), objects);
    return objects;
}

DeviceCameraManager& ArSceneObjects::AddToSensorCapture(platform::Scene& scene) {
    DeviceCameraManager& devices =
        scene.CreateObject("Device Cameras").AddComponent<DeviceCameraManager>();
    ArFeed::Attach(scene.player(), devices);
    return devices;
}

}  // namespace orrin::ar
