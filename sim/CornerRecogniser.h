#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "orrin/orrin.h"
#include "sim/FrameCamera.h"
#include "sim/Noise.h"
#include "sim/RecogniserReport.h"
#include "sim/Room.h"
#include "sim/ScreenProjection.h"
#include "sim/SimRandom.h"

namespace orrin::sim {

// How far the recogniser strays: screen pixels of noise on each point (standard deviation),
// the chance that a corner in view is missed, and the chance that a frame shows a corner on the
// bare floor where there is none.
struct RecogniserNoise {
    double pixelSigma = 0.0;
    double missRate = 0.0;
    double falsePositiveRate = 0.0;

    static RecogniserNoise Of(NoiseLevel level);
};

// The host's corner recogniser, simulated: it answers each corner frame the module hands over
// with the true room's floor corners as that frame's camera sees them, after a latency. A
// corner counts when it is in front of the camera, on the screen and not hidden behind a wall;
// its confidence falls with its distance from the camera and its angle off the camera's axis.
// The screen centre's view is classified with the texts the module maps ("floor", "wall",
// "ceil", "door", "window", "outlet", "heater", "corner").
class CornerRecogniser {
public:
    CornerRecogniser(const Room& room, RecogniserNoise noise, std::uint64_t seed,
                     ScreenMapping mapping, double latencySeconds = kLatencySeconds);

    // What the recogniser sees in a frame taken by `camera`, noise and all.
    RecogniserReport Recognise(const FrameCamera& camera);
    // A corner frame arrived at `now`: its answer is due `latency` later.
    void OnFrame(double now, const FrameCamera& camera, int imageWidth, int imageHeight);
    // Sends the answers that are due to "ArNativeMessageReceiver" "OnNativeMessageReceived".
    void Turn(orrin_module* module, double now);

    int framesSeen() const { return framesSeen_; }
    int reportsSent() const { return reportsSent_; }
    int reportsRefused() const { return reportsRefused_; }

    const RecogniserNoise& noise() const { return noise_; }

    // The confidence of a corner seen straight ahead from kFullDistance or nearer; it falls to
    // nothing over kFadeDistance farther, and with the angle off the axis to half at 90°.
    static double Confidence(double distance, double offAxisDegrees);

    static constexpr double kLatencySeconds = 0.2;
    static constexpr double kBestConfidence = 0.95;
    static constexpr double kFullDistance = 1.5;
    static constexpr double kFadeDistance = 2.0;
    // Corners fainter than this are not reported at all.
    static constexpr double kFaintest = 0.05;
    // How far along each wall from the corner its intersection points lie, at most.
    static constexpr double kIntersectionReach = 0.5;
    // A screen centre this near a corner (along the floor, or along a wall from its end) sees
    // the corner.
    static constexpr double kCornerReach = 0.3;
    // Corners made up on the bare floor stay this far from every true corner.
    static constexpr double kFalseCornerClearance = 0.5;

private:
    bool Hidden(Vec3 cameraPosition, int corner) const;
    std::string Classify(const FrameCamera& camera) const;
    std::optional<Vec3> FalseCorner(const FrameCamera& camera);
    std::optional<Vec2> Noisy(const FrameCamera& camera, Vec3 world);

    const Room& room_;
    RecogniserNoise noise_;
    SimRandom random_;
    ScreenMapping mapping_;
    double latency_;
    struct Pending {
        double due = 0.0;
        std::string message;
    };
    std::deque<Pending> pending_;
    int framesSeen_ = 0;
    int reportsSent_ = 0;
    int reportsRefused_ = 0;
};

}  // namespace orrin::sim
