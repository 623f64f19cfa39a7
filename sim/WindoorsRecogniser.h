#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "orrin/orrin.h"
#include "sim/FrameCamera.h"
#include "sim/Noise.h"
#include "sim/Room.h"
#include "sim/ScreenProjection.h"
#include "sim/SimRandom.h"

namespace orrin::sim {

// How far the doors-and-windows recogniser strays: the standard deviation of each corner it
// answers with (metres, per axis), and the chances that it finds nothing and that it names the
// wrong type.
struct WindoorsNoise {
    double cornerSigma = 0.0;
    double missRate = 0.0;
    double wrongTypeRate = 0.0;

    static WindoorsNoise Of(NoiseLevel level);
};

// One answer to a doors-and-windows frame: the opening found (its index in the room; -1 when
// none), its top and bottom corners in the module's world, and what the recogniser calls it.
struct WindoorsAnswer {
    bool found = false;
    int opening = -1;
    Vec3 top;
    Vec3 bottom;
    std::string objectType;
    std::string subType;
    std::string wallItemId;
    bool wrongType = false;

    // The type-1 message.
    std::string Json() const;
};

// The host's doors-and-windows recogniser, simulated: it answers each frame the step sends
// ("sendTexture") with the opening of the true room on the aimed wall that the frame's camera
// sees whole, nearest the point the picture's centre shows on that wall, after a latency. The
// aimed wall is the one whose plane holds the aimed point sent (along the floor: the step sends
// the wall's half height) and whose normal agrees with the one sent. The answer's corners are the
// opening's top corner at its near edge and bottom corner at its far edge, each with the
// noise; now and then, as the noise says, it finds nothing or names another type.
class WindoorsRecogniser {
public:
    WindoorsRecogniser(const Room& room, WindoorsNoise noise, std::uint64_t seed,
                       ScreenMapping mapping, double latencySeconds = kLatencySeconds);

    // The wall whose plane holds `aimed` (the module's world) with a normal along `normal`; -1
    // when none does.
    int AimedWall(Vec3 aimed, Vec3 normal) const;
    // The opening on `wall` that `camera` sees whole, nearest `aimed` (a point on the wall); -1
    // when none is near enough. `camera` is the camera as the frame was taken (its rotation not
    // turned).
    int SeenOpening(int wall, Vec3 aimed, const FrameCamera& camera) const;
    // What the recogniser answers to a frame, noise and all. `camera` is the camera information
    // as sent: in portrait its rotation is turned +90° about the view axis.
    WindoorsAnswer Recognise(Vec3 aimed, Vec3 normal, const FrameCamera& camera);
    // A frame arrived at `now`: its answer is due `latency` later.
    void OnFrame(double now, Vec3 aimed, Vec3 normal, const FrameCamera& camera);
    // Sends the answers that are due to "ArNativeMessageReceiver" "OnNativeMessageReceived".
    void Turn(orrin_module* module, double now);

    int framesSeen() const { return framesSeen_; }
    int answersSent() const { return answersSent_; }
    int answersRefused() const { return answersRefused_; }
    int misses() const { return misses_; }
    int wrongTypes() const { return wrongTypes_; }

    static constexpr double kLatencySeconds = 0.3;
    // The aimed point lies this near the wall's plane, and at most this far past its ends.
    static constexpr double kWallReach = 0.15;
    // The cosine the normal sent and the wall's normal agree by, at least (either way round).
    static constexpr double kNormalAgreement = 0.9;
    // An opening farther than this from the aimed point (metres, along the wall) is not the one
    // meant.
    static constexpr double kOpeningReach = 0.5;

private:
    FrameCamera Unturned(const FrameCamera& sent) const;
    Vec3 ViewCentre(int wall, const FrameCamera& camera, Vec3 fallback) const;
    Vec3 Noisy(Vec3 world);

    const Room& room_;
    WindoorsNoise noise_;
    SimRandom random_;
    ScreenMapping mapping_;
    double latency_;
    struct Pending {
        double due = 0.0;
        std::string message;
    };
    std::deque<Pending> pending_;
    int framesSeen_ = 0;
    int answersSent_ = 0;
    int answersRefused_ = 0;
    int misses_ = 0;
    int wrongTypes_ = 0;
    int nextId_ = 1;
};

}  // namespace orrin::sim
