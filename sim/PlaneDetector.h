#pragma once

#include <cstdint>
#include <vector>

#include "orrin/orrin.h"
#include "sim/Room.h"
#include "sim/SimRandom.h"
#include "sim/Vec2.h"

namespace orrin::sim {

// The AR tracking's plane detection: about a second after tracking begins it reports a small
// patch of floor where the camera looks, grows it every quarter second until it covers the room
// (each growth a plane update), then reports each table top as a plane of its own.
class PlaneDetector {
public:
    // `floorError`: how much higher than the true floor the tracking puts every horizontal plane.
    PlaneDetector(const Room& room, double floorError, std::uint64_t seed);

    // Reports what has become due after `trackingSeconds` of full tracking; `viewPoint` is the
    // floor point (room coordinates) the camera looks at. Returns the worst status of the calls.
    int32_t Step(orrin_module* module, double trackingSeconds, Vec2 viewPoint);

    bool floorReported() const { return floor_.reported; }
    int floorUpdates() const { return floorUpdates_; }
    int tablesReported() const;
    double floorY() const { return floorY_; }

    static constexpr double kFirstFloorSeconds = 1.0;
    static constexpr double kGrowthSeconds = 0.25;
    static constexpr double kTableSeconds =
        2.0;  // after the floor's first report, then every 0.5 s

private:
    struct Tracked {
        orrin_trackable_id id{};
        Vec2 centre;
        Vec2 size;
        double y = 0.0;
        std::vector<float> boundary;
        int32_t classification = ORRIN_PLANE_CLASSIFICATION_NONE;
        bool reported = false;
        double reportedAt = 0.0;
    };

    orrin_plane ToPlane(const Tracked& tracked) const;
    void FitFloor(Vec2 centre, Vec2 size);
    bool FloorCoversRoom() const;
    orrin_trackable_id NextId();

    const Room& room_;
    SimRandom ids_;
    double floorY_;
    Vec2 roomMin_;
    Vec2 roomMax_;
    Tracked floor_;
    std::vector<Tracked> tables_;
    int floorUpdates_ = 0;
};

}  // namespace orrin::sim
