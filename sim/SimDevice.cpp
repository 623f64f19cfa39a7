#include "sim/SimDevice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sim/Quat.h"

namespace orrin::sim {

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;
constexpr double kRadians = std::numbers::pi / 180.0;

// The farthest the camera's floor view point is taken, metres: beyond, it barely sees the floor.
constexpr double kViewReach = 3.0;

// Brings an angle into [-180, 180), so that a difference of two headings is the short way round.
// From 170 to -170 the difference is -340: adding 180 gives -160, fmod keeps it, the negative
// branch makes it 200, and the result is a turn of 20.
double WrapDegrees(double degrees) {
    degrees = std::fmod(degrees + 180.0, 360.0);
    return (degrees < 0.0 ? degrees + 360.0 : degrees) - 180.0;
}

// Moves `value` towards `goal` by at most `step`, landing on it exactly.
double Approach(double value, double goal, double step) {
    const double difference = goal - value;
    return std::fabs(difference) <= step ? goal : value + std::copysign(step, difference);
}

}  // namespace

// A camera picture whose principal point is its centre, so the screen centre looks straight
// along the camera's forward axis.
DeviceCamera DeviceCamera::Landscape() {
    DeviceCamera camera;
    camera.intrinsicsWidth = 1920;
    camera.intrinsicsHeight = 1440;
    return camera;
}

SimDevice::SimDevice(const Room& room, Noise& noise, std::uint64_t seed, DeviceCamera camera,
                     DepthSensorOptions depth)
    : room_(room),
      noise_(noise),
      camera_(camera),
      image_(camera.imageWidth, camera.imageHeight),
#if ORRIN_SIM_HAS_FRAMES
      picture_(room),
#endif
      planes_(room, noise.FloorHeightError(), seed),
      depthEveryFrame_(depth.present && depth.everyFrame),
      position_{room.start.x, room.start.z},
      walkGoal_(position_),
      aimPoint_{room.start.x, 0.0, room.start.z + 1.0} {
    if (depth.present) {
        const SensorOptics optics(camera.focal, camera.intrinsicsWidth, camera.intrinsicsHeight);
        classified_.emplace(room, noise, optics, seed);
        depthCamera_.emplace(room, optics);
    }
}

// A new goal ends any stillness: the user has to get there and hold it again.
void SimDevice::WalkTo(Vec2 position) {
    // Repeating the same goal keeps the stillness gathered so far, so a caller may set it again in
    // every frame.
    if (!(position == walkGoal_)) {
        walkGoal_ = position;
        stillSeconds_ = 0.0;
    }
}

void SimDevice::AimAt(Vec3 roomPoint) {
    if (!(roomPoint == aimPoint_)) {
        aimPoint_ = roomPoint;
        stillSeconds_ = 0.0;
    }
}

bool SimDevice::SettledFor(double seconds) const {
    return stillSeconds_ >= seconds;
}

void SimDevice::StartSession(double now) {
    sessionStarted_ = true;
    sessionStart_ = now;
}

void SimDevice::Step(orrin_module* module, double now, double delta) {
    Move(delta);
    if (!sessionStarted_) {
        return;
    }
    // What the module will use with this frame, asked before anything of it is fed.
    const int32_t wanted = orrin_ar_wanted(module);
    Count(wanted < 0 ? wanted : ORRIN_OK);
    const double sinceStart = now - sessionStart_;
    ReportTracking(module, sinceStart);
    if (reportedTracking_ == ORRIN_TRACKING_TRACKING) {
        const double trackingTime = sinceStart - kTrackingSeconds;
        Count(planes_.Step(module, trackingTime, ViewPoint()));
        if (classified_) {
            // Once the floor has grown big enough to be taken as the floor: the ceiling, nearer
            // the camera, never stands in for it.
            const bool floorKnown = planes_.floorReported() && planes_.floorUpdates() > 0;
            Count(classified_->Step(module, trackingTime, floorKnown, TrueEye(), TrueRotation()));
        }
        ReportCamera(module, trackingTime, wanted);
    } else {
        ReportCamera(module, 0.0, wanted);
    }
    ReportDepth(module, now, wanted);
}

const ClassifiedPlaneTracker* SimDevice::classifiedPlanes() const {
    return classified_ ? &*classified_ : nullptr;
}

const DepthCamera* SimDevice::depthCamera() const {
    return depthCamera_ ? &*depthCamera_ : nullptr;
}

Vec3 SimDevice::TrueEye() const {
    return {position_.x, room_.start.eye, position_.z};
}

Quat SimDevice::TrueRotation() const {
    return Quat::FromYawPitchRoll(yaw_, pitch_, 0.0);
}

// After the frame's camera pose, so the image belongs to it. The sensor delivers fewer images
// than the camera does frames: a frame that asks before the next one is due gets none, and the
// module keeps showing the one it has.
void SimDevice::ReportDepth(orrin_module* module, double now, int32_t wanted) {
    if (!depthCamera_ || !(depthEveryFrame_ || (wanted > 0 && (wanted & ORRIN_WANT_DEPTH) != 0))) {
        return;
    }
    if (!depthEveryFrame_ && lastDepthAt_ >= 0.0 && now - lastDepthAt_ < kDepthImageInterval) {
        return;
    }
    lastDepthAt_ = now;
    depthCamera_->Capture(TrueEye(), TrueRotation());
    Count(orrin_ar_depth(module, &depthCamera_->depth(), &depthCamera_->confidence()));
    ++depthImagesSent_;
}

void SimDevice::Move(double delta) {
    const Vec2 toGoal = walkGoal_ - position_;
    const double distance = toGoal.Length();
    const double stride = kWalkSpeed * delta;
    // The last stride lands on the goal itself. With a delta of 0.1 s the stride is 0.09 m, so
    // 0.05 m left ends the walk; a distance of 0 also takes this branch and is never divided by.
    position_ = distance <= stride ? walkGoal_ : position_ + toGoal * (stride / distance);

    const Vec3 toAim{aimPoint_.x - position_.x, aimPoint_.y - room_.start.eye,
                     aimPoint_.z - position_.z};
    const double horizontal = toAim.HorizontalLength();
    // With the aim point straight above or below there is no heading to compute, so the yaw stays
    // as it is.
    const double goalYaw = horizontal > 1e-9 ? std::atan2(toAim.x, toAim.z) * kDegrees : yaw_;
    const double goalPitch = std::atan2(-toAim.y, horizontal) * kDegrees;
    // Turning lands on the goal angles exactly, so a still device aims exactly where meant.
    const double turn = kTurnSpeed * delta;
    const double yawLeft = WrapDegrees(goalYaw - yaw_);
    yaw_ = std::fabs(yawLeft) <= turn ? goalYaw : WrapDegrees(yaw_ + std::copysign(turn, yawLeft));
    pitch_ = Approach(pitch_, goalPitch, turn);

    // Exact comparison works because each of the three motions assigns its goal when close enough
    // instead of merely nearing it.
    const bool still = position_ == walkGoal_ && yaw_ == goalYaw && pitch_ == goalPitch;
    stillSeconds_ = still ? stillSeconds_ + delta : 0.0;
}

void SimDevice::ReportTracking(orrin_module* module, double sinceStart) {
    const int32_t state = sinceStart >= kTrackingSeconds  ? ORRIN_TRACKING_TRACKING
                          : sinceStart >= kLimitedSeconds ? ORRIN_TRACKING_LIMITED
                                                          : ORRIN_TRACKING_NONE;
    if (state != reportedTracking_) {
        if (reportedTracking_ < 0) {
            Count(orrin_ar_intrinsics(module, camera_.focal, camera_.focal,
                                      static_cast<float>(camera_.intrinsicsWidth) / 2.0f,
                                      static_cast<float>(camera_.intrinsicsHeight) / 2.0f,
                                      camera_.intrinsicsWidth, camera_.intrinsicsHeight));
        }
        Count(orrin_ar_tracking_state(module, state));
        reportedTracking_ = state;
    }
}

void SimDevice::ReportCamera(orrin_module* module, double trackingTime, int32_t wanted) {
    const Vec3 drift = noise_.DriftAt(trackingTime);
    const Vec3 jitter = noise_.PositionJitter();
    const Vec3 angles = noise_.AngleJitter();
    const Vec3 eye = room_.ToWorld(position_, room_.start.eye) + drift + jitter;
    const Quat rotation = Quat::FromYawPitchRoll(yaw_ + angles.x, pitch_ + angles.y, angles.z);
    const orrin_pose pose{
        {static_cast<float>(eye.x), static_cast<float>(eye.y), static_cast<float>(eye.z)},
        {static_cast<float>(rotation.x), static_cast<float>(rotation.y),
         static_cast<float>(rotation.z), static_cast<float>(rotation.w)}};
    Count(orrin_ar_camera(module, &pose));
    poseReported_ = true;
    reportedEye_ = {pose.position[0], pose.position[1], pose.position[2]};
    reportedRotation_ = {pose.rotation[0], pose.rotation[1], pose.rotation[2], pose.rotation[3]};

    orrin_camera_frame frame{};
    frame.has_brightness = 1;
    frame.average_brightness = static_cast<float>(noise_.Brightness());
    if (wanted > 0 && (wanted & ORRIN_WANT_CPU_IMAGE) != 0) {
        frame.image = &image_.Image();
#if ORRIN_SIM_HAS_FRAMES
        const double scale =
            std::max(static_cast<double>(camera_.imageWidth) / camera_.intrinsicsWidth,
                     static_cast<double>(camera_.imageHeight) / camera_.intrinsicsHeight);
        picture_.Paint(room_.ToWorld(position_, room_.start.eye), TrueRotation(),
                       camera_.focal * scale, image_.Luma(), image_.width(), image_.height());
#endif
        if (keepNext_) {
            keepNext_ = false;
            const std::uint8_t* luma = image_.Luma();
            kept_.push_back(
                {pose, image_.width(), image_.height(),
                 std::vector<std::uint8_t>(
                     luma, luma + static_cast<std::ptrdiff_t>(image_.width()) * image_.height())});
        }
        ++imagesSent_;
    }
    Count(orrin_ar_camera_frame(module, &frame));
}

std::optional<Vec3> SimDevice::TrackedFloorAim() const {
    if (!poseReported_) {
        return std::nullopt;
    }
    const Vec3 forward = reportedRotation_.Rotate({0.0, 0.0, 1.0});
    if (!(forward.y < 0.0)) {
        return std::nullopt;
    }
    // The floor as the tracking reported it, at its error.
    const double floorY = static_cast<float>(planes_.floorY());
    return reportedEye_ + forward * ((floorY - reportedEye_.y) / forward.y);
}

Vec2 SimDevice::ViewPoint() const {
    const Vec2 ahead{std::sin(yaw_ * kRadians), std::cos(yaw_ * kRadians)};
    // Near or above the horizontal the tangent gets close to 0 or negative, which would put the
    // point very far off or behind the device.
    if (!(pitch_ > 1.0)) {
        return position_;
    }
    // With the eye at 1.5 m, a pitch of 45 degrees reaches 1.5 m ahead; 20 degrees would reach
    // about 4.1 m and is cut to 3.
    const double reach = std::min(kViewReach, room_.start.eye / std::tan(pitch_ * kRadians));
    return position_ + ahead * reach;
}

void SimDevice::Count(int32_t status) {
    if (status != ORRIN_OK) {
        ++refusedCalls_;
    }
}

}  // namespace orrin::sim
