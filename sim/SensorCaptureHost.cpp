#include "sim/SensorCaptureHost.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sim/ModuleView.h"

namespace orrin::sim {

namespace {

constexpr int kSensorScene = 2;
// The phone's sensor: its pixels' pitch in millimetres, so that the focal length and the sensor
// size the set-up gives match the picture the intrinsics describe.
constexpr double kPixelPitchMillimetres = 0.0014;

void SensorHostVector(JsonText& json, std::string_view key, Vec3 v) {
    json.Key(key).BeginObject();
    json.Key("x").Number(v.x).Key("y").Number(v.y).Key("z").Number(v.z);
    json.EndObject();
}

// Thousandths of a radian of the angle `size` pixels wide at `focal` pixels.
double SensorHostFov(double size, double focal) {
    return std::round(2000.0 * std::atan(size / (2.0 * focal)));
}

}  // namespace

SensorCaptureHost::SensorCaptureHost(const Room& room, SensorDevice& device,
                                     const DeviceCamera& camera, std::string dataDir)
    : room_(room), device_(device), camera_(camera), dataDir_(std::move(dataDir)) {
    // A plain picture: a diagonal ramp in each channel, so that it is not one colour.
    pixels_.resize(static_cast<size_t>(kPictureWidth) * kPictureHeight * 3);
    for (int32_t y = 0; y < kPictureHeight; ++y) {
        for (int32_t x = 0; x < kPictureWidth; ++x) {
            std::uint8_t* pixel = &pixels_[(static_cast<size_t>(y) * kPictureWidth + x) * 3];
            pixel[0] = static_cast<std::uint8_t>(x * 255 / (kPictureWidth - 1));
            pixel[1] = static_cast<std::uint8_t>(y * 255 / (kPictureHeight - 1));
            pixel[2] = static_cast<std::uint8_t>(((x + y) / 8 % 2) * 128 + 64);
        }
    }
    picture_.format = ORRIN_PIXEL_FORMAT_RGB24;
    picture_.width = kPictureWidth;
    picture_.height = kPictureHeight;
    picture_.planes[0] = pixels_.data();
    picture_.strides[0] = kPictureWidth * 3;
}

std::string SensorCaptureHost::ConfigMessage(const DeviceCamera& camera, double ceilingHeight) {
    const double width = camera.intrinsicsWidth;
    const double height = camera.intrinsicsHeight;
    JsonText json;
    json.BeginObject();
    json.Key("Type").Int(9);
    json.Key("FovX").Number(SensorHostFov(width, camera.focal));
    json.Key("FovY").Number(SensorHostFov(height, camera.focal));
    json.Key("FocalLength").Number(camera.focal * kPixelPitchMillimetres);
    json.Key("SensorSizeX").Number(width * kPixelPitchMillimetres);
    json.Key("SensorSizeY").Number(height * kPixelPitchMillimetres);
    json.Key("CeilingHeight").Number(ceilingHeight);
    json.EndObject();
    return json.str();
}

void SensorCaptureHost::Send(orrin_module* module, const std::string& message) {
    if (orrin_send_message(module, "ArNativeMessageReceiver", "OnNativeMessageReceived",
                           message.c_str()) != ORRIN_OK) {
        errors_.push_back("host: the sensor capture refused " + message);
    }
}

void SensorCaptureHost::Turn(orrin_module* module, double /*now*/) {
    if (!configSent_ && ModuleView::SceneIndex(module) == kSensorScene) {
        configSent_ = true;
        Send(module, ConfigMessage(camera_, room_.height));
    }
    for (const std::string& answer : answers_) {
        Send(module, answer);
    }
    answers_.clear();
}

void SensorCaptureHost::Frame(orrin_module* module, double now) {
    if (configSent_) {
        lastPose_ = device_.Report();
        hasPose_ = true;
        pose_.Clear();
        pose_.BeginObject().Key("Type").Int(6);
        SensorHostVector(pose_, "CameraPosition", lastPose_.position);
        SensorHostVector(pose_, "CameraRotation", lastPose_.eulerDegrees);
        pose_.Key("IsClosedDriftProcessed").Bool(false);
        pose_.EndObject();
        Send(module, pose_.str());
    }
    if (picturesOn_ && now + 1e-9 >= nextPictureAt_) {
        nextPictureAt_ = now + kPictureInterval;
        if (orrin_device_camera_frame(module, kDeviceName, 0, &picture_) == ORRIN_OK) {
            ++picturesSent_;
        } else {
            errors_.push_back("host: the sensor capture refused a device camera picture");
        }
    }
}

bool SensorCaptureHost::OnCall(std::string_view method, const orrin_value* args, int32_t argc,
                               double now) {
    if (method == "onCornerClick" || method == "onDoorClick") {
        OnPress(method == "onDoorClick");
    } else if (method == "onUndoClick") {
        check_.OnUndo();
    } else if (method == "sendSensorCaptureTexture") {
        OnJpegFrame(args, argc, now);
    } else {
        return false;
    }
    return true;
}

// The point is where the last pose sent puts the centre ray on the floor, the camera at the
// height it reported: what this host's tracking knows, whatever the module made of it.
void SensorCaptureHost::OnPress(bool isDoor) {
    std::optional<Vec3> hit;
    Vec3 relative;
    if (hasPose_ &&
        SensorDevice::FloorHit(lastPose_.position.y, lastPose_.eulerDegrees, relative)) {
        hit = relative;
    }
    const std::optional<SensorCornerStatus> status = check_.OnPress(hit, isDoor, {});
    if (!status) {
        errors_.push_back("host: a corner press whose centre ray missed the floor");
        return;
    }
    statuses_.push_back(*status);
    const Vec2 spot = device_.spot();
    tracked_.push_back({relative.x + spot.x, 0.0, relative.z + spot.z});
    JsonText json;
    json.BeginObject().Key("Type").Int(7);
    SensorHostVector(json, "Position", relative);
    json.Key("IsDoor").Bool(isDoor);
    json.Key("Status").Int(static_cast<int>(*status));
    json.EndObject();
    answers_.push_back(json.str());
}

void SensorCaptureHost::OnJpegFrame(const orrin_value* args, int32_t argc, double now) {
    if (args == nullptr || argc != 2 || args[0].kind != ORRIN_VALUE_NULL ||
        args[1].kind != ORRIN_VALUE_INT) {
        ++invalidFrames_;
        errors_.push_back("host: sendSensorCaptureTexture did not carry (null, length)");
        return;
    }
    frameTimes_.push_back(now);
    const JpegFrameCheck::Frame frame = jpeg_.CheckFile(dataDir_ + kFrameFile, args[1].integer);
    if (!frame.valid) {
        ++invalidFrames_;
        errors_.push_back("host: sendSensorCaptureTexture: " + frame.error);
    } else if (frame.width != kPictureWidth || frame.height != kPictureHeight) {
        ++invalidFrames_;
        errors_.push_back("host: sendSensorCaptureTexture: a " + std::to_string(frame.width) + "x" +
                          std::to_string(frame.height) + " picture, not the camera's " +
                          std::to_string(kPictureWidth) + "x" + std::to_string(kPictureHeight));
    }
}

SensorFrameFigures SensorCaptureHost::frameFigures() const {
    SensorFrameFigures figures;
    figures.frames = static_cast<int>(frameTimes_.size());
    figures.invalid = invalidFrames_;
    if (frameTimes_.size() >= 2) {
        double smallest = frameTimes_[1] - frameTimes_[0];
        for (size_t i = 2; i < frameTimes_.size(); ++i) {
            smallest = std::min(smallest, frameTimes_[i] - frameTimes_[i - 1]);
        }
        figures.intervalMin = smallest;
        figures.intervalMean = (frameTimes_.back() - frameTimes_.front()) /
                               static_cast<double>(frameTimes_.size() - 1);
    }
    return figures;
}

}  // namespace orrin::sim
