#pragma once

#include <utility>

#include "platform/scene/Ref.h"

namespace orrin::platform {
class Scene;
class SceneObject;
}  // namespace orrin::platform

namespace orrin::ar {

class ArAnchorManager;
class ArCameraManager;
class ArCoachingOverlay;
class ArOcclusionManager;
class ArPlaneManager;
class ArPointCloudManager;
class ArRaycastManager;
class ArSession;
class ArSessionOrigin;
class DeviceCameraManager;

// The AR layer's objects of the AR capture scene, for wiring into the module's controllers.
struct ArCaptureObjects {
    platform::Ref<ArSession> session;
    platform::Ref<ArSessionOrigin> origin;
    platform::Ref<ArPlaneManager> planeManager;
    platform::Ref<ArRaycastManager> raycastManager;
    platform::Ref<ArAnchorManager> anchorManager;
    platform::Ref<ArPointCloudManager> pointCloudManager;
    platform::Ref<ArCameraManager> cameraManager;
    platform::Ref<ArOcclusionManager> occlusionManager;
    // None on platforms without a coaching overlay.
    platform::Ref<ArCoachingOverlay> coachingOverlay;
};

// Puts the AR layer into the scenes that use it.
class ArSceneObjects {
public:
    // The AR capture scene: the managers of the tracked space go on the session origin, the
    // camera's on the AR camera (which gets an engine camera if it has none), and the session,
    // with the coaching overlay where the device has one, on an object "AR Session" of its own.
    static ArCaptureObjects AddToArCapture(platform::Scene& scene, platform::SceneObject& origin,
                                           platform::SceneObject& camera);
    // The sensor capture scene: the device cameras, on an object "Device Cameras".
    static DeviceCameraManager& AddToSensorCapture(platform::Scene& scene);
};

}  // namespace orrin::ar
