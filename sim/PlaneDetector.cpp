#include "sim/PlaneDetector.h"

#include <algorithm>
#include <cmath>

namespace orrin::sim {

namespace {

constexpr std::uint64_t kIdStream = 4;
constexpr Vec2 kFirstPatch{0.5, 0.4};  // width plus length below 1 m: too small to be the floor
constexpr double kGrowth = 0.5;        // metres added to each extent per growth
// Spaces the tables out: table i comes due kTableSeconds + 0.5 * i seconds after the floor, so the
// third waits one second longer than the first.
constexpr double kTableInterval = 0.5;

// Keeps the first failure and does not rank codes, so a later success cannot hide an earlier
// error.
int32_t Worse(int32_t a, int32_t b) {
    return a != ORRIN_OK ? a : b;
}

}  // namespace

PlaneDetector::PlaneDetector(const Room& room, double floorError, std::uint64_t seed)
    : room_(room), ids_(seed, kIdStream), floorY_(floorError - room.start.eye) {
    // Starts from a real corner, so the room needs at least one. The result is a bounding box,
    // which for a room that is not a rectangle reaches beyond its walls.
    roomMin_ = roomMax_ = room.corners.front();
    for (Vec2 corner : room.corners) {
        roomMin_ = {std::min(roomMin_.x, corner.x), std::min(roomMin_.z, corner.z)};
        roomMax_ = {std::max(roomMax_.x, corner.x), std::max(roomMax_.z, corner.z)};
    }
    floor_.classification = ORRIN_PLANE_CLASSIFICATION_FLOOR;
    // Heights are measured from the starting eye level, so the floor is negative: an eye at 1.6 m
    // and an error of 0.003 m give -1.597.
    floor_.y = floorY_;
    for (const Table& table : room.tables) {
        Tracked tracked;
        Vec2 low = table.corners.front();
        Vec2 high = low;
        for (Vec2 corner : table.corners) {
            low = {std::min(low.x, corner.x), std::min(low.z, corner.z)};
            high = {std::max(high.x, corner.x), std::max(high.z, corner.z)};
        }
        tracked.centre = (low + high) * 0.5;
        tracked.size = high - low;
        // Tables stand on the floor as found, so they share its height error.
        tracked.y = floorY_ + table.top;
        tracked.classification = ORRIN_PLANE_CLASSIFICATION_TABLE;
        for (Vec2 corner : table.corners) {
            // Boundary points are stored as x, z pairs relative to the plane's centre, the same
            // layout FitFloor uses.
            tracked.boundary.push_back(static_cast<float>(corner.x - tracked.centre.x));
            tracked.boundary.push_back(static_cast<float>(corner.z - tracked.centre.z));
        }
        tables_.push_back(std::move(tracked));
    }
}

int32_t PlaneDetector::Step(orrin_module* module, double trackingSeconds, Vec2 viewPoint) {
    int32_t status = ORRIN_OK;
    // The floor's first report takes the whole step. Returning here means the code below can rely
    // on reportedAt being set.
    if (!floor_.reported) {
        if (trackingSeconds < kFirstFloorSeconds) {
            return status;
        }
        floor_.id = NextId();
        FitFloor(viewPoint, kFirstPatch);
        floor_.reported = true;
        floor_.reportedAt = trackingSeconds;
        const orrin_plane plane = ToPlane(floor_);
        return orrin_ar_planes_changed(module, &plane, 1, nullptr, 0, nullptr, 0);
    }
    const double sinceFloor = trackingSeconds - floor_.reportedAt;
    // Growth number n is due n * kGrowthSeconds after the first report. At most one happens per
    // step, so after a long gap the floor catches up over several steps.
    if (!FloorCoversRoom() && sinceFloor >= kGrowthSeconds * (floorUpdates_ + 1)) {
        // The extents go from 0.5 x 0.4 to 1.0 x 0.9 to 1.5 x 1.4 m until the room's bounds cut
        // them off.
        FitFloor(floor_.centre, floor_.size + Vec2{kGrowth, kGrowth});
        ++floorUpdates_;
        const orrin_plane plane = ToPlane(floor_);
        // The status is merged rather than returned, so tables due in this step are still reported
        // if the update fails.
        status = Worse(status, orrin_ar_planes_changed(module, nullptr, 0, &plane, 1, nullptr, 0));
    }
    for (size_t i = 0; i < tables_.size(); ++i) {
        Tracked& table = tables_[i];
        if (!table.reported &&
            sinceFloor >= kTableSeconds + kTableInterval * static_cast<double>(i)) {
            // Ids are drawn as planes are first reported, and an update reuses the plane's id,
            // which is how the module can match it to the earlier report.
            table.id = NextId();
            table.reported = true;
            table.reportedAt = trackingSeconds;
            const orrin_plane plane = ToPlane(table);
            status =
                Worse(status, orrin_ar_planes_changed(module, &plane, 1, nullptr, 0, nullptr, 0));
        }
    }
    return status;
}

int PlaneDetector::tablesReported() const {
    return static_cast<int>(
        std::count_if(tables_.begin(), tables_.end(), [](const Tracked& t) { return t.reported; }));
}

// The returned plane borrows the boundary array of `tracked`, so it must be used before that
// boundary changes or goes away.
orrin_plane PlaneDetector::ToPlane(const Tracked& tracked) const {
    orrin_plane plane{};
    plane.id = tracked.id;
    const Vec3 centre = room_.ToWorld(tracked.centre, 0.0);
    plane.pose.position[0] = static_cast<float>(centre.x);
    // Height comes from the tracked plane, which includes the floor error; the converted centre is
    // used only for x and z.
    plane.pose.position[1] = static_cast<float>(tracked.y);
    plane.pose.position[2] = static_cast<float>(centre.z);
    // The other three components are zero from the initialisation, which makes this the identity
    // quaternion.
    plane.pose.rotation[3] = 1.0f;  // level: the normal is the world's up
    plane.size[0] = static_cast<float>(tracked.size.x);
    plane.size[1] = static_cast<float>(tracked.size.z);
    plane.alignment = ORRIN_PLANE_ALIGNMENT_HORIZONTAL_UP;
    plane.classification = tracked.classification;
    plane.boundary = tracked.boundary.data();
    // Counts points, not floats: the floor's 8 values are 4 points.
    plane.boundary_count = static_cast<int32_t>(tracked.boundary.size() / 2);
    return plane;
}

// The patch is a rectangle round `centre`, kept within the room's bounds.
void PlaneDetector::FitFloor(Vec2 centre, Vec2 size) {
    // A patch that meets a bound is shifted to keep its size where it fits. With x bounds 0 to 4,
    // centre 3.8 and size 1, low is 3.3, high is cut to 4, and low then moves back to 3, giving
    // centre 3.5. A size larger than the room is cut to the room.
    const Vec2 low{std::max(roomMin_.x, centre.x - size.x / 2),
                   std::max(roomMin_.z, centre.z - size.z / 2)};
    const Vec2 high{std::min(roomMax_.x, low.x + size.x), std::min(roomMax_.z, low.z + size.z)};
    const Vec2 shiftedLow{std::max(roomMin_.x, high.x - size.x),
                          std::max(roomMin_.z, high.z - size.z)};
    floor_.centre = (shiftedLow + high) * 0.5;
    floor_.size = high - shiftedLow;
    const float halfX = static_cast<float>(floor_.size.x / 2);
    const float halfZ = static_cast<float>(floor_.size.z / 2);
    // The four corners in order round the rectangle, starting at low x and low z.
    floor_.boundary = {-halfX, -halfZ, halfX, -halfZ, halfX, halfZ, -halfX, halfZ};
}

bool PlaneDetector::FloorCoversRoom() const {
    const Vec2 span = roomMax_ - roomMin_;
    // The tolerance absorbs rounding in the fitted size; an exact test could miss a full cover and
    // keep sending updates that change nothing.
    return floor_.size.x >= span.x - 1e-9 && floor_.size.z >= span.z - 1e-9;
}

orrin_trackable_id PlaneDetector::NextId() {
    orrin_trackable_id id{};
    id.high = ids_.NextUInt64();
    // Odd: never the "none" id, nor one of the classified planes' (even) ids.
    id.low = ids_.NextUInt64() | 1;
    return id;
}

}  // namespace orrin::sim
