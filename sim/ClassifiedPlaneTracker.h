#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "orrin/orrin.h"
#include "sim/Noise.h"
#include "sim/Quat.h"
#include "sim/Room.h"
#include "sim/RoomRayCaster.h"
#include "sim/SensorOptics.h"
#include "sim/SimRandom.h"
#include "sim/Vec2.h"
#include "sim/Vec3.h"

namespace orrin::sim {

// The depth-sensor framework's classified planes beside the plane detector's floor and tables:
// each true wall becomes a vertical plane classified WALL once the sensor sees part of it faced
// and in range, and grows along the wall (and up it) as the view sweeps it; the ceiling becomes
// a plane classified CEILING, the room's outline at once, once the sensor has looked up at it.
// Nothing is reported before the floor: what is seen until then is reported with it.
//
// A wall plane's pose is its seen rectangle's centre on the wall, its rotation's up the wall's
// normal into the room, local x along the wall (from its first corner to its second) and local z
// down; size and boundary are the rectangle's. Poses carry the run's plane noise (a fixed shift
// along the normal and, for walls, a turn about the vertical), extents a fresh error at each
// report; with no noise the planes lie exactly on the true surfaces. Heights follow the tracked
// floor's error, as the plane detector's do.
class ClassifiedPlaneTracker {
public:
    // A surface seen more obliquely or farther than this is not tracked.
    static constexpr double kFacingDegrees = 60.0;
    static constexpr double kRange = 5.0;
    // A wall appears once this much of its width is seen.
    static constexpr double kMinWidth = 0.3;
    // Changes are reported at most this often, and only edges that moved this far.
    static constexpr double kReportSeconds = 0.25;
    static constexpr double kGrowth = 0.02;
    // The grid of sensor rays that looks each frame.
    static constexpr int kRaysAcross = 16;
    static constexpr int kRaysDown = 12;

    ClassifiedPlaneTracker(const Room& room, Noise& noise, const SensorOptics& optics,
                           std::uint64_t seed);

    // What the sensor sees from `eye` (room coordinates, y above the floor) turned by
    // `rotation` joins the seen parts.
    void Look(Vec3 eye, const Quat& rotation);
    // Once `floorKnown` and at most every kReportSeconds of `trackingSeconds`: gathers the
    // walls that appeared or grew since their last report and the ceiling once seen into
    // added() and updated(); whether there is anything to report.
    bool Advance(double trackingSeconds, bool floorKnown);
    // Looks, advances, and reports what is due in one orrin_ar_planes_changed. The call's
    // status; ORRIN_OK when nothing was due.
    int32_t Step(orrin_module* module, double trackingSeconds, bool floorKnown, Vec3 eye,
                 const Quat& rotation);
    // The last advance's planes; their boundaries live in the tracker until the next one.
    const std::vector<orrin_plane>& added() const { return added_; }
    const std::vector<orrin_plane>& updated() const { return updated_; }

    int wallsReported() const;
    bool ceilingReported() const { return ceiling_.reported; }
    int reportCalls() const { return reportCalls_; }
    // The plane last reported for the room's wall `wall`, or for the ceiling; empty before.
    std::optional<orrin_plane> ReportedWall(int wall) const;
    std::optional<orrin_plane> ReportedCeiling() const;

private:
    struct Extent {
        double from = 0.0;  // along the wall, metres from its first corner
        double to = 0.0;
        double bottom = 0.0;  // above the floor
        double top = 0.0;
    };
    struct WallTrack {
        bool seen = false;
        Extent seenPart;
        bool reported = false;
        Extent reportedPart;  // the seen part at the last report, before its noise
        orrin_trackable_id id{};
        double offset = 0.0;
        double turn = 0.0;
        orrin_plane plane{};
        std::array<float, 8> boundary{};
    };
    struct CeilingTrack {
        bool seen = false;
        bool reported = false;
        orrin_plane plane{};
        std::vector<float> boundary;
    };

    bool Due(const WallTrack& wall) const;
    void FillWall(int index, WallTrack& wall);
    void FillCeiling();
    orrin_trackable_id NextId();

    const Room& room_;
    Noise& noise_;
    RoomRayCaster caster_;
    SimRandom ids_;
    std::uint64_t serial_ = 0;
    double floorError_;
    std::vector<Vec3> rays_;  // camera-space unit directions of the ray grid
    std::vector<WallTrack> walls_;
    CeilingTrack ceiling_;
    std::vector<Vec2> ceilingOutline_;  // the room's convex hull
    bool everReported_ = false;
    double lastReport_ = 0.0;
    int reportCalls_ = 0;
    // One report's planes, kept so that reporting allocates nothing.
    std::vector<orrin_plane> added_;
    std::vector<orrin_plane> updated_;
};

}  // namespace orrin::sim
