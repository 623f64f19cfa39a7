#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orrin/orrin.h"
#include "sim/JpegFrameCheck.h"
#include "sim/JsonText.h"
#include "sim/Room.h"
#include "sim/SensorCornerCheck.h"
#include "sim/SensorDevice.h"
#include "sim/SensorFrameFigures.h"
#include "sim/SimDevice.h"

namespace orrin::sim {

// The host side of a sensor capture, the tracking being the host's own: once the capture is
// open it sends the camera's set-up (type 9) from the device camera's optics, then every frame
// the camera pose (type 6) as its tracking reports it; from its first message on it feeds a live
// picture of the device camera 30 times a second (orrin_device_camera_frame). Each press of an add
// button that the module reports ("onCornerClick", "onDoorClick") is checked from its own tracking
// — where the last reported centre ray meets the floor — and answered, in the next turn, with a
// type 7 carrying that point and the check's status; "onUndoClick" takes the last corner off its
// record. It reads each JPEG frame the module sends back and keeps their figures.
class SensorCaptureHost {
public:
    SensorCaptureHost(const Room& room, SensorDevice& device, const DeviceCamera& camera,
                      std::string dataDir);

    // The host's turn before the frame's messages: the set-up once the capture is open, and the
    // answers that are due.
    void Turn(orrin_module* module, double now);
    // The first message went: the live pictures begin with the next frame, so that the scene
    // finds its camera among the frames it has seen when it starts.
    void OnFirstMessage() { picturesOn_ = true; }
    // After the device moved: the pose (once the set-up went), and the picture when one is due.
    void Frame(orrin_module* module, double now);
    // A host call; false when it is not one of the sensor capture's.
    bool OnCall(std::string_view method, const orrin_value* args, int32_t argc, double now);

    // The set-up message sent, from the device camera's optics.
    static std::string ConfigMessage(const DeviceCamera& camera, double ceilingHeight);

    const std::vector<SensorCornerStatus>& statusesSent() const { return statuses_; }
    // For each corner press answered, where the host's own tracking put it, in room
    // coordinates on the floor.
    const std::vector<Vec3>& trackedCorners() const { return tracked_; }
    const SensorCornerCheck& check() const { return check_; }
    SensorFrameFigures frameFigures() const;
    const std::vector<std::string>& errors() const { return errors_; }
    int picturesSent() const { return picturesSent_; }
    bool configSent() const { return configSent_; }

    static constexpr int32_t kPictureWidth = 320;
    static constexpr int32_t kPictureHeight = 240;
    static constexpr double kPictureInterval = 1.0 / 30.0;
    static constexpr const char* kDeviceName = "SimPhone back camera";
    static constexpr const char* kFrameFile = "/ar_ai.jpg";

private:
    void OnPress(bool isDoor);
    void OnJpegFrame(const orrin_value* args, int32_t argc, double now);
    void Send(orrin_module* module, const std::string& message);

    const Room& room_;
    SensorDevice& device_;
    DeviceCamera camera_;
    std::string dataDir_;
    bool configSent_ = false;
    bool picturesOn_ = false;
    bool hasPose_ = false;
    SensorPose lastPose_;
    SensorCornerCheck check_;
    std::vector<std::string> answers_;
    std::vector<SensorCornerStatus> statuses_;
    std::vector<Vec3> tracked_;
    std::vector<std::uint8_t> pixels_;
    orrin_image picture_{};
    double nextPictureAt_ = 0.0;
    int picturesSent_ = 0;
    JsonText pose_;
    JpegFrameCheck jpeg_;
    std::vector<double> frameTimes_;
    int invalidFrames_ = 0;
    std::vector<std::string> errors_;
};

}  // namespace orrin::sim
