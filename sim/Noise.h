#pragma once

#include <cstdint>
#include <string_view>

#include "sim/SimRandom.h"
#include "sim/Vec2.h"
#include "sim/Vec3.h"

namespace orrin::sim {

enum class NoiseLevel { None, Jitter, Default, High };

// How far a simulated capture strays from the true room. Lengths in metres, angles in degrees;
// the normal draws are cut at 2.5 standard deviations.
struct NoiseProfile {
    double poseJitter = 0.0;   // standard deviation of the camera position, per frame
    double angleJitter = 0.0;  // standard deviation of the camera's yaw, pitch and roll
    double driftSpeed = 0.0;   // metres per second the tracked space slides along the floor
    double floorError = 0.0;   // standard deviation of the found floor's height
    double aimError = 0.0;     // standard deviation of where the user aims, per axis
    double brightnessJitter = 0.0;
    // The host's doors-and-windows recogniser: the standard deviation of each item corner it
    // answers with (per axis), and the chances that it finds nothing and that it names the
    // wrong type.
    double itemCornerError = 0.0;
    double detectionMissRate = 0.0;
    double wrongTypeRate = 0.0;
};

// How far the depth-sensor framework's classified planes stray from the true surfaces: fixed per
// plane for the pose, drawn anew with each report for the extents.
struct PlaneNoiseProfile {
    double offset = 0.0;  // standard deviation of a plane's shift along its normal, metres
    double angle = 0.0;   // standard deviation of a wall plane's turn about the vertical, degrees
    double extent = 0.0;  // standard deviation of each reported edge, metres
};

// Every random deviation of one run, drawn from streams of the run's seed: the same level and
// seed give the same deviations.
class Noise {
public:
    Noise(NoiseLevel level, std::uint64_t seed);

    static constexpr NoiseLevel kLevels[] = {NoiseLevel::None, NoiseLevel::Jitter,
                                             NoiseLevel::Default, NoiseLevel::High};

    static bool Parse(std::string_view text, NoiseLevel& level);
    static std::string_view Name(NoiseLevel level);
    static NoiseProfile Profile(NoiseLevel level);
    static PlaneNoiseProfile PlaneProfile(NoiseLevel level);

    NoiseLevel level() const { return level_; }
    const NoiseProfile& profile() const { return profile_; }

    // How much higher than the true floor the tracking puts it; fixed for the run.
    double FloorHeightError() const { return floorError_; }
    // The tracked space's slide along the floor after `seconds` of tracking.
    Vec3 DriftAt(double seconds) const;

    // One frame's deviation of the reported camera position, and of its yaw, pitch and roll.
    Vec3 PositionJitter();
    Vec3 AngleJitter();
    // Where the user's aim lands off the point meant: along the floor, and up a wall.
    Vec2 FloorAimError();
    double WallAimError();
    double Brightness();
    // A classified plane's fixed shift along its normal and turn, and one report's edge error.
    double PlaneOffset();
    double PlaneAngle();
    double PlaneExtentError();

private:
    NoiseLevel level_;
    NoiseProfile profile_;
    double floorError_ = 0.0;
    Vec2 driftDirection_;
    SimRandom jitter_;
    SimRandom aim_;
    PlaneNoiseProfile planeProfile_;
    SimRandom planes_;
};

}  // namespace orrin::sim
