#pragma once

#include "sim/Noise.h"
#include "sim/Quat.h"
#include "sim/Vec2.h"
#include "sim/Vec3.h"

namespace orrin::sim {

// The pose a sensor-capture host reports: its tracked position (metres) and the camera's Euler
// angles in degrees, as the module reads them (x the pitch, positive looking down; y the yaw,
// 0 looking along +z and 90 along +x; z the roll; applied roll, then pitch, then yaw).
struct SensorPose {
    Vec3 position;
    Vec3 eulerDegrees;
};

// The phone of a sensor capture: held at kEyeHeight over one spot of the room and turned (yaw)
// and tilted (pitch) towards the point its user aims the screen centre at, at a bounded speed.
// Its tracking reports the turn with the run's camera shake.
class SensorDevice {
public:
    // `spot`: room coordinates; `origin`: where its tracking began (room coordinates), the
    // origin of the positions it reports.
    SensorDevice(Vec2 spot, Vec2 origin, Noise& noise);

    // The point to aim the screen centre at, in room coordinates (y above the floor).
    void AimAt(Vec3 roomPoint);
    // Turned as wanted and still for `seconds`.
    bool SettledFor(double seconds) const;
    void Step(double delta);

    // The pose the tracking reports this frame: the true one with one frame's shake.
    SensorPose Report();

    Vec2 spot() const { return spot_; }
    double yaw() const { return yaw_; }
    double pitch() const { return pitch_; }

    // Where the centre ray of a camera at `height` above the floor, turned by `eulerDegrees`,
    // meets the floor, relative to the point below the camera; false when it looks level or up.
    static bool FloorHit(double height, Vec3 eulerDegrees, Vec3& hit);
    // The yaw and pitch (degrees) that aim the centre ray from `eye` at `point`.
    struct Angles {
        double yaw = 0.0;
        double pitch = 0.0;
    };
    static Angles AnglesTowards(Vec3 eye, Vec3 point);

    static constexpr double kEyeHeight = 1.6;
    static constexpr double kTurnSpeed = 90.0;  // degrees per second, per axis

private:
    Vec2 spot_;
    Vec2 origin_;
    Noise& noise_;
    double yaw_ = 0.0;
    double pitch_ = 30.0;
    double wantedYaw_ = 0.0;
    double wantedPitch_ = 30.0;
    double stillSeconds_ = 0.0;
};

}  // namespace orrin::sim
