#include "sim/Noise.h"

#include <cmath>
#include <numbers>

namespace orrin::sim {

namespace {

// One stream of the seed per purpose.
constexpr std::uint64_t kSetupStream = 1;
constexpr std::uint64_t kJitterStream = 2;
constexpr std::uint64_t kAimStream = 3;
// The classified planes' deviations; the plane detector and the recognisers draw from others.
constexpr std::uint64_t kPlaneStream = 7;

constexpr double kBrightness = 0.5;

}  // namespace

Noise::Noise(NoiseLevel level, std::uint64_t seed)
    : level_(level),
      profile_(Profile(level)),
      jitter_(seed, kJitterStream),
      aim_(seed, kAimStream),
      planeProfile_(PlaneProfile(level)),
      planes_(seed, kPlaneStream) {
    SimRandom setup(seed, kSetupStream);
    floorError_ = setup.Normal(profile_.floorError);
    const double angle = setup.Uniform(0.0, 2.0 * std::numbers::pi);
    driftDirection_ = {std::cos(angle), std::sin(angle)};
}

bool Noise::Parse(std::string_view text, NoiseLevel& level) {
    for (NoiseLevel candidate : kLevels) {
        if (text == Name(candidate)) {
            level = candidate;
            return true;
        }
    }
    return false;
}

std::string_view Noise::Name(NoiseLevel level) {
    switch (level) {
        case NoiseLevel::None:
            return "none";
        case NoiseLevel::Jitter:
            return "jitter";
        case NoiseLevel::Default:
            return "default";
        case NoiseLevel::High:
            return "high";
    }
    return "default";
}

// The default level is a good phone in a well-lit room; high is a poor one in a hurry. Jitter is
// the default phone's camera shake alone: with nothing else off, whatever error a capture shows
// beyond the shake is the module's own; its recognisers are exact.
NoiseProfile Noise::Profile(NoiseLevel level) {
    switch (level) {
        case NoiseLevel::None:
            return {};
        case NoiseLevel::Jitter:
            return {0.001, 0.03, 0.0, 0.0, 0.0, 0.0};
        case NoiseLevel::Default:
            return {0.001, 0.03, 0.0001, 0.003, 0.004, 0.01, 0.004, 0.12, 0.12};
        case NoiseLevel::High:
            return {0.003, 0.1, 0.0005, 0.01, 0.015, 0.03, 0.01, 0.25, 0.2};
    }
    return {};
}

Vec3 Noise::DriftAt(double seconds) const {
    // Drift grows linearly: at the default 0.0001 m/s, 50 seconds give 5 mm.
    const double distance = profile_.driftSpeed * seconds;
    return {driftDirection_.x * distance, 0.0, driftDirection_.z * distance};
}

Vec3 Noise::PositionJitter() {
    // Returns before drawing, so the stream does not advance for a level without position jitter.
    if (profile_.poseJitter == 0.0) {
        return {};
    }
    const double x = jitter_.Normal(profile_.poseJitter);
    const double y = jitter_.Normal(profile_.poseJitter);
    return {x, y, jitter_.Normal(profile_.poseJitter)};
}

Vec3 Noise::AngleJitter() {
    if (profile_.angleJitter == 0.0) {
        return {};
    }
    const double yaw = jitter_.Normal(profile_.angleJitter);
    const double pitch = jitter_.Normal(profile_.angleJitter);
    return {yaw, pitch, jitter_.Normal(profile_.angleJitter)};
}

Vec2 Noise::FloorAimError() {
    const double x = aim_.Normal(profile_.aimError);
    return {x, aim_.Normal(profile_.aimError)};
}

// Shares its stream with FloorAimError, so the order of floor and wall aims affects both.
double Noise::WallAimError() {
    return aim_.Normal(profile_.aimError);
}

double Noise::Brightness() {
    // Drawn from the same stream as the camera jitter, so calling this more or less often changes
    // later frames' jitter.
    return kBrightness + jitter_.Normal(profile_.brightnessJitter);
}

// Jitter is the camera's shake alone: its planes are exact.
PlaneNoiseProfile Noise::PlaneProfile(NoiseLevel level) {
    switch (level) {
        case NoiseLevel::None:
        case NoiseLevel::Jitter:
            return {};
        case NoiseLevel::Default:
            return {0.01, 0.5, 0.03};
        case NoiseLevel::High:
            return {0.03, 1.5, 0.08};
    }
    return {};
}

double Noise::PlaneOffset() {
    return planeProfile_.offset == 0.0 ? 0.0 : planes_.Normal(planeProfile_.offset);
}

double Noise::PlaneAngle() {
    return planeProfile_.angle == 0.0 ? 0.0 : planes_.Normal(planeProfile_.angle);
}

double Noise::PlaneExtentError() {
    return planeProfile_.extent == 0.0 ? 0.0 : planes_.Normal(planeProfile_.extent);
}

}  // namespace orrin::sim
