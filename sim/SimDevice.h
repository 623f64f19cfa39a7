#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "orrin/orrin.h"
#include "sim/CameraImage.h"
#if ORRIN_SIM_HAS_FRAMES
#include "sim/CameraPicture.h"
#endif
#include "sim/ClassifiedPlaneTracker.h"
#include "sim/DepthCamera.h"
#include "sim/Noise.h"
#include "sim/PlaneDetector.h"
#include "sim/Quat.h"
#include "sim/Room.h"
#include "sim/Vec2.h"
#include "sim/Vec3.h"

namespace orrin::sim {

// The phone's camera: the intrinsics it reports (for the picture as the screen shows it, upright
// in the screen's orientation) and the size of the CPU image it sends when the module wants one.
struct DeviceCamera {
    float focal = 1450.0f;
    int32_t intrinsicsWidth = 1440;
    int32_t intrinsicsHeight = 1920;
    int32_t imageWidth = 640;
    int32_t imageHeight = 480;

    // A landscape screen: the same camera turned, its picture 1920x1440.
    static DeviceCamera Landscape();
};

// A CPU image the device fed and was asked to keep: the camera pose fed with it (as the module
// received it) and its luma plane.
struct FedPicture {
    orrin_pose pose{};
    int32_t width = 0;
    int32_t height = 0;
    std::vector<std::uint8_t> luma;
};

// A depth sensor, on a device that has one.
struct DepthSensorOptions {
    bool present = false;
    // A depth image with every frame, not only when the module asks for one.
    bool everyFrame = false;
};

// The simulated phone: a camera held at eye height that walks through the room and turns
// towards what its user aims at, and its AR framework, which reports to the module every frame
// through the C interface — the tracking state, the camera pose, a camera frame event with a
// light estimate (with the CPU image when the module wants one, asked through orrin_ar_wanted
// once a frame before feeding), and the planes it detects. Reported poses carry the run's noise:
// jitter each frame and a slow drift of the tracked space. With a depth sensor the framework
// also classifies the walls and the ceiling it sees (ClassifiedPlaneTracker) and sends an
// environment depth image (orrin_ar_depth), at most every kDepthImageInterval, with a frame whose
// orrin_ar_wanted asks for one;
// both see the room from the camera's true pose, not the reported one. With the reference renderer
// built, the CPU image is the camera's picture of the true room from its true pose
// (CameraPicture): the camera's picture scaled about its centre until it fills the image, and
// cropped to it.
class SimDevice {
public:
    SimDevice(const Room& room, Noise& noise, std::uint64_t seed, DeviceCamera camera = {},
              DepthSensorOptions depth = {});

    // What the user wants: where to stand (room coordinates), and the point to aim the screen
    // centre at (room coordinates, y the height above the floor).
    void WalkTo(Vec2 position);
    void AimAt(Vec3 roomPoint);
    // At the place wanted and aimed at the point wanted, and still for `seconds`.
    bool SettledFor(double seconds) const;

    // The AR session begins: the module has opened the AR capture.
    void StartSession(double now);
    // Moves the device by one frame of `delta` seconds, then reports to the module.
    void Step(orrin_module* module, double now, double delta);

    Vec2 position() const { return position_; }
    // Where the screen centre's ray from the last reported camera pose meets the tracked floor,
    // in the module's world: the corner a module that snaps nothing would place now. Empty
    // before a pose or while the camera looks above the horizon.
    std::optional<Vec3> TrackedFloorAim() const;
    const PlaneDetector& planes() const { return planes_; }
    // Feed calls the module refused; none in a sound run.
    int refusedCalls() const { return refusedCalls_; }
    // Frames that carried the CPU image.
    int imagesSent() const { return imagesSent_; }
    // Keeps the next CPU image sent, with its pose (a photo's picture, say).
    void KeepNextPicture() { keepNext_ = true; }
    const std::vector<FedPicture>& keptPictures() const { return kept_; }
    const DeviceCamera& camera() const { return camera_; }
    // The depth sensor's planes and last image; null without a depth sensor.
    const ClassifiedPlaneTracker* classifiedPlanes() const;
    const DepthCamera* depthCamera() const;
    int depthImagesSent() const { return depthImagesSent_; }

    // Seconds between two depth images the sensor delivers (10 a second) when the module asks
    // every frame.
    static constexpr double kDepthImageInterval = 0.1;

    static constexpr double kWalkSpeed = 0.9;   // metres per second
    static constexpr double kTurnSpeed = 90.0;  // degrees per second, per axis
    static constexpr double kLimitedSeconds = 0.2;
    static constexpr double kTrackingSeconds = 0.5;

private:
    void Move(double delta);
    void ReportTracking(orrin_module* module, double sinceStart);
    // `wanted`: the module's orrin_ar_wanted answer for this frame.
    void ReportCamera(orrin_module* module, double trackingTime, int32_t wanted);
    // The floor point the camera looks at, or the point below it when it looks up.
    Vec2 ViewPoint() const;
    void Count(int32_t status);
    // The camera where it truly is: room coordinates (y above the floor), and its turn.
    Vec3 TrueEye() const;
    Quat TrueRotation() const;
    void ReportDepth(orrin_module* module, double now, int32_t wanted);

    const Room& room_;
    Noise& noise_;
    DeviceCamera camera_;
    CameraImage image_;
#if ORRIN_SIM_HAS_FRAMES
    CameraPicture picture_;
#endif
    bool keepNext_ = false;
    std::vector<FedPicture> kept_;
    PlaneDetector planes_;
    std::optional<ClassifiedPlaneTracker> classified_;
    std::optional<DepthCamera> depthCamera_;
    bool depthEveryFrame_ = false;
    int depthImagesSent_ = 0;
    double lastDepthAt_ = -1.0;  // < 0: none sent yet
    Vec2 position_;
    Vec2 walkGoal_;
    Vec3 aimPoint_;
    double yaw_ = 0.0;    // degrees; 0 looks along +z, 90 along +x
    double pitch_ = 0.0;  // degrees; positive looks down
    double stillSeconds_ = 0.0;
    bool sessionStarted_ = false;
    double sessionStart_ = 0.0;
    int32_t reportedTracking_ = -1;
    // The camera pose last reported, as the module received it.
    bool poseReported_ = false;
    Vec3 reportedEye_;
    Quat reportedRotation_;
    int refusedCalls_ = 0;
    int imagesSent_ = 0;
};

}  // namespace orrin::sim
